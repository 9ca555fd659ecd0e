#pragma once
// A read-only JSON tree for content files, made by a parser of our own: content loading is
// dominated by parsing, and a tree of plain vectors reads a level several times faster than a
// general JSON library's. The accessors follow the names that library uses, so reading code
// looks the same; writing JSON (the catalogue, the scene dump) still goes through the library.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace gl::content {

class JsonValue {
public:
    enum class Type : uint8_t { Null, Boolean, Integer, Float, String, Array, Object };

    Type type() const { return type_; }
    bool is_null() const { return type_ == Type::Null; }
    bool is_boolean() const { return type_ == Type::Boolean; }
    bool is_number() const { return type_ == Type::Integer || type_ == Type::Float; }
    bool is_number_integer() const { return type_ == Type::Integer; }
    bool is_number_float() const { return type_ == Type::Float; }
    bool is_number_unsigned() const { return false; }  // integers are all signed here
    bool is_string() const { return type_ == Type::String; }
    bool is_array() const { return type_ == Type::Array; }
    bool is_object() const { return type_ == Type::Object; }

    // Numbers convert to any arithmetic type; other kinds give T{} (callers test the kind).
    template <class T>
    T get() const {
        if constexpr (std::is_same_v<T, std::string>) {
            return text_;
        } else if constexpr (std::is_same_v<T, bool>) {
            return boolean_;
        } else {
            return type_ == Type::Integer ? T(integer_) : T(number_);
        }
    }
    const std::string& text() const { return text_; }

    // Arrays: elements; objects: values in file order.
    size_t size() const { return children_.size(); }
    const JsonValue& operator[](size_t i) const { return children_[i]; }

    // Objects: the value of a key (the last one when a key repeats), or null when absent.
    const JsonValue* find(std::string_view key) const;
    const JsonValue* end() const { return nullptr; }
    bool contains(std::string_view key) const { return find(key) != nullptr; }
    const JsonValue& operator[](std::string_view key) const;

    // Objects: (key, value) pairs in file order.
    class Items {
    public:
        struct Iterator {
            const JsonValue* owner;
            size_t i;
            std::pair<const std::string&, const JsonValue&> operator*() const {
                return {owner->keys_[i], owner->children_[i]};
            }
            Iterator& operator++() {
                ++i;
                return *this;
            }
            bool operator!=(const Iterator& other) const { return i != other.i; }
        };
        explicit Items(const JsonValue& v) : v_(v) {}
        Iterator begin() const { return {&v_, 0}; }
        Iterator end() const { return {&v_, v_.keys_.size()}; }

    private:
        const JsonValue& v_;
    };
    Items items() const { return Items(*this); }

    // The error of a text that is not JSON, with its 1-based line and column.
    struct ParseError {
        size_t line = 1;
        size_t column = 1;
        std::string message;
    };
    static std::optional<JsonValue> parse(std::string_view text, ParseError& error);

private:
    friend class JsonParser;
    Type type_ = Type::Null;
    bool boolean_ = false;
    int64_t integer_ = 0;
    double number_ = 0.0;
    std::string text_;
    std::vector<JsonValue> children_;
    std::vector<std::string> keys_;  // objects only, parallel to children_
};

}  // namespace gl::content
