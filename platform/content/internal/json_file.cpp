/*
 * Loads JSON text from memory or from a file and reports failures as ContentErrors under a display
 * name chosen by the caller. readJsonFile reads the whole file and hands the text to
 * parseJsonText, so both give the same syntax errors; jsonKindName supplies the wording for type
 * errors.
 */
#include "platform/content/internal/json_file.h"

#include <fstream>
#include <sstream>

namespace gl::content {

std::optional<Json> parseJsonText(std::string_view text, const std::string& display,
                                  ContentErrors& errors) {
    JsonValue::ParseError error;
    auto document = JsonValue::parse(text, error);
    if (!document) {
        std::ostringstream message;
        message << "bad JSON at line " << error.line << ", column " << error.column << ": "
                << error.message;
        // The object path and field stay empty because a syntax error belongs to the file as a
        // whole.
        errors.push_back({display, "", "", message.str()});
    }
    return document;
}

std::optional<Json> readJsonFile(const std::filesystem::path& file, const std::string& display,
                                 ContentErrors& errors) {
    // Binary mode keeps the bytes as they are on disk, with no line-ending translation.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        errors.push_back({display, "", "", "cannot read the file"});
        return std::nullopt;
    }
    std::ostringstream text;
    // An empty file inserts nothing and is not treated as a read error; the parser gets empty text
    // and decides.
    text << in.rdbuf();
    return parseJsonText(text.view(), display, errors);
}

// Returns literals with their article, made to follow "found " in a message.
const char* jsonKindName(const Json& value) {
    switch (value.type()) {
        case JsonValue::Type::Null:
            return "null";
        case JsonValue::Type::Object:
            return "an object";
        case JsonValue::Type::Array:
            return "a list";
        case JsonValue::Type::String:
            return "a string";
        case JsonValue::Type::Boolean:
            return "a boolean";
        case JsonValue::Type::Integer:
            return "an integer";
        case JsonValue::Type::Float:
            return "a number";
    }
    return "an unsupported value";
}

}  // namespace gl::content
