#include "platform/content/json_file.h"

#include <fstream>
#include <sstream>
#include <unordered_map>
#include <vector>

namespace gl::content {

namespace {

// Builds the document from the library's parse events. Doing it here rather than through the
// library's own tree parser is what lets a file be refused for its depth, and every problem be
// given with its place (the library's number overflow comes without one).
class DocumentBuilder {
public:
    bool null() { return put(Json(nullptr)); }
    bool boolean(bool value) { return put(Json(value)); }
    bool number_integer(Json::number_integer_t value) { return put(Json(value)); }
    bool number_unsigned(Json::number_unsigned_t value) { return put(Json(value)); }
    bool number_float(Json::number_float_t value, const Json::string_t&) {
        return put(Json(value));
    }
    bool string(Json::string_t& value) { return put(Json(std::move(value))); }
    bool binary(Json::binary_t&) { return false; }  // JSON text has no binary values
    bool start_object(std::size_t) { return open(Json::object()); }
    bool start_array(std::size_t) { return open(Json::array()); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }

    bool key(Json::string_t& name) {
        Open& top = open_.back();
        auto& members = top.value->get_ref<Json::object_t&>();
        // (The map's own operator[] is by key; members are reached by place through begin().)
        const auto member = [&members](size_t i) -> auto& {
            return members.begin()[ptrdiff_t(i)];
        };
        size_t at = members.size();
        // A few keys are searched in place; past that an index keeps a large object from
        // costing the square of its size.
        if (members.size() < kIndexFrom) {
            for (size_t i = 0; i < members.size(); ++i)
                if (member(i).first == name) at = i;
        } else {
            if (top.index.empty())
                for (size_t i = 0; i < members.size(); ++i) top.index.emplace(member(i).first, i);
            if (auto it = top.index.find(name); it != top.index.end()) at = it->second;
        }
        if (at == members.size()) {
            if (!top.index.empty()) top.index.emplace(name, at);
            members.emplace_back(std::move(name), nullptr);
        }
        slot_ = &member(at).second;
        return true;
    }

    // `position` counts the characters read, the one that gave the error included. A number
    // out of range was read whole: it is placed at its first character.
    bool parse_error(std::size_t position, const std::string& token, const Json::exception& error) {
        const bool wholeToken = dynamic_cast<const Json::out_of_range*>(&error) != nullptr;
        const size_t back = wholeToken ? std::min(position, token.size()) : 1;
        offset_ = position - std::min(position, back);
        message_ = error.what();
        return false;
    }

    Json take() { return std::move(root_); }
    bool tooDeep() const { return tooDeep_; }
    // Where the error is, as an offset into the text.
    std::size_t offset() const { return offset_; }
    // The library's message without its tag and the place it may hold: we give the place.
    std::string message() const {
        std::string text = message_;
        if (const size_t tag = text.find("] "); tag != std::string::npos) text.erase(0, tag + 2);
        if (text.rfind("parse error", 0) == 0)
            if (const size_t colon = text.find(": "); colon != std::string::npos)
                text.erase(0, colon + 2);
        return text;
    }

private:
    static constexpr size_t kIndexFrom = 16;

    struct Open {
        Json* value;
        std::unordered_map<std::string, size_t> index;  // objects of many keys only
    };

    // Where the next value goes: the root, the end of the open list, or the key just read.
    Json* place(Json&& value) {
        if (open_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        Json& parent = *open_.back().value;
        if (parent.is_array()) {
            auto& items = parent.get_ref<Json::array_t&>();
            items.push_back(std::move(value));
            return &items.back();
        }
        *slot_ = std::move(value);
        return slot_;
    }
    bool put(Json&& value) {
        place(std::move(value));
        return true;
    }
    bool open(Json&& container) {
        if (open_.size() >= size_t(kMaxJsonDepth)) {
            tooDeep_ = true;
            return false;
        }
        open_.push_back({place(std::move(container)), {}});
        return true;
    }
    bool close() {
        open_.pop_back();
        return true;
    }

    Json root_;
    std::vector<Open> open_;
    Json* slot_ = nullptr;
    bool tooDeep_ = false;
    std::size_t offset_ = 0;
    std::string message_;
};

// The offset of the bracket that opens nesting level `level`. The parser stops there for a
// document too deep, and everything before it parsed, so strings are the only thing to skip.
size_t offsetOfLevel(std::string_view text, int level) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth == level) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return text.size();
}

// "line L, column C" of a byte offset, both counted from 1.
std::string place(std::string_view text, size_t offset) {
    offset = std::min(offset, text.size());
    size_t line = 1;
    size_t lineStart = 0;
    for (size_t i = 0; i < offset; ++i)
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    return "line " + std::to_string(line) + ", column " + std::to_string(offset - lineStart + 1);
}

}  // namespace

std::optional<Json> parseJsonText(std::string_view text, const std::string& display,
                                  ContentErrors& errors) {
    DocumentBuilder builder;
    if (Json::sax_parse(text, &builder)) return builder.take();
    std::string message;
    if (builder.tooDeep()) {
        message = "bad JSON at " + place(text, offsetOfLevel(text, kMaxJsonDepth + 1)) +
                  ": nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
    } else {
        message = "bad JSON at " + place(text, builder.offset()) + ": " + builder.message();
    }
    errors.push_back({display, "", "", std::move(message)});
    return std::nullopt;
}

std::optional<Json> readJsonFile(const std::filesystem::path& file, const std::string& display,
                                 ContentErrors& errors) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        errors.push_back({display, "", "", "cannot read the file"});
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parseJsonText(text.str(), display, errors);
}

const char* jsonKindName(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::object:
            return "an object";
        case Json::value_t::array:
            return "a list";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::boolean:
            return "a boolean";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return "an integer";
        case Json::value_t::number_float:
            return "a number";
        case Json::value_t::binary:
        case Json::value_t::discarded:
            break;
    }
    return "an unsupported value";
}

}  // namespace gl::content
