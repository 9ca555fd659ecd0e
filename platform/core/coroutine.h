#pragma once
// The coroutine library types under one name, gl::co: the standard <coroutine> where the
// standard library has it, else the <experimental/coroutine> that older libc++ ships and clang
// looks in for the same types.
#if __has_include(<coroutine>)
#include <coroutine>
namespace gl::co {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
}  // namespace gl::co
#else
#include <experimental/coroutine>
namespace gl::co {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace gl::co
#endif
