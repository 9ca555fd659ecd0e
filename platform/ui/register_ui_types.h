#pragma once
// Registers the interface components (canvas, rectangles, text, images, buttons) with their
// content fields and the text's operation.
namespace gl {

void registerUiTypes();

}  // namespace gl
