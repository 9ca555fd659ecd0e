/*
 * Turns JSON text into a JsonValue tree in one pass by recursive descent, and looks keys up in
 * that tree. JsonValue::parse makes an empty root and hands it to a JsonParser, whose methods
 * share one cursor, at_, and fill a value that already sits in its parent. The first method that
 * meets a problem calls fail(), which records message and position and returns false; the callers
 * pass that false up. The position comes from at_, so some methods step back before failing. A
 * failed parse gives nullopt and drops the half-filled root.
 */
#include "platform/content/internal/json_value.h"

#include <charconv>
#include <cmath>

namespace gl::content {

const JsonValue* JsonValue::find(std::string_view key) const {
    // Counts down from the last key, so {"a":1,"a":2} meets index 1 first and gives 2. Other kinds
    // have no keys, so the loop does not run and they give nullptr.
    for (size_t i = keys_.size(); i-- > 0;)
        if (keys_[i] == key) return &children_[i];
    return nullptr;
}

const JsonValue& JsonValue::operator[](std::string_view key) const {
    // The result is a reference, so the null must outlive the call; one shared static serves each
    // miss. Lookups can then be chained, as in v["a"]["b"], without a test between them. An absent
    // key and an explicit null look alike here; find() tells them apart.
    static const JsonValue null;
    const JsonValue* v = find(key);
    return v ? *v : null;
}

// Keeps a view of the text and a reference to the caller's error, so both must outlive the parser.
class JsonParser {
public:
    JsonParser(std::string_view text, JsonValue::ParseError& error) : s_(text), error_(error) {}

    bool parseDocument(JsonValue& out) {
        skipSpace();
        if (!parseValue(out, 0)) return false;
        skipSpace();
        // One value makes a document, so "{} x" fails here with the position of the x.
        if (at_ != s_.size()) return fail("unexpected text after the end of the document");
        return true;
    }

private:
    // Deeper documents are refused before they run the parser out of stack.
    static constexpr int kMaxDepth = 1000;

    bool fail(std::string message) {
        size_t line = 1, column = 1;
        for (size_t i = 0; i < at_ && i < s_.size(); ++i) {
            if (s_[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        error_ = {line, column, std::move(message)};
        return false;
    }

    std::string found() const {
        // This test must come first, since s_[at_] is not readable at the end of the text.
        if (at_ >= s_.size()) return "the end of the file";
        const char c = s_[at_];
        if (static_cast<unsigned char>(c) < 0x20) return "a control character";
        return std::string("'") + c + "'";
    }

    void skipSpace() {
        while (at_ < s_.size() &&
               (s_[at_] == ' ' || s_[at_] == '\n' || s_[at_] == '\r' || s_[at_] == '\t'))
            ++at_;
    }

    bool literal(std::string_view word) {
        // substr stops at the end of the text, so a cut-off "tru" simply compares unequal. The
        // cursor moves only on a match. In "nullx" the null is accepted and the x is refused by
        // the caller, which expects a comma, a closing bracket or the end.
        if (s_.substr(at_, word.size()) != word) return fail("unexpected " + found());
        at_ += word.size();
        return true;
    }

    // The first character decides the kind. `out` must be freshly made: the "false" and "null"
    // cases rely on boolean_ being false and type_ being Null already.
    bool parseValue(JsonValue& out, int depth) {
        if (at_ >= s_.size()) return fail("unexpected the end of the file, expected a value");
        switch (s_[at_]) {
            case '{':
                return parseObject(out, depth);
            case '[':
                return parseArray(out, depth);
            case '"':
                out.type_ = JsonValue::Type::String;
                return parseString(out.text_);
            case 't':
                out.type_ = JsonValue::Type::Boolean;
                out.boolean_ = true;
                return literal("true");
            case 'f':
                out.type_ = JsonValue::Type::Boolean;
                return literal("false");
            case 'n':
                return literal("null");
            default:
                if (s_[at_] == '-' || (s_[at_] >= '0' && s_[at_] <= '9')) return parseNumber(out);
                return fail("unexpected " + found() + ", expected a value");
        }
    }

    bool parseObject(JsonValue& out, int depth) {
        // The root has depth 0, so 1000 nested containers pass and the next one is refused.
        // Objects and arrays share the count because parseValue hands both the same depth.
        if (depth >= kMaxDepth) return fail("nested too deep");
        out.type_ = JsonValue::Type::Object;
        ++at_;
        skipSpace();
        // The empty object is settled before the loop, which insists on a key each time round.
        // That is also why the trailing comma in {"a":1,} is refused.
        if (at_ < s_.size() && s_[at_] == '}') {
            ++at_;
            return true;
        }
        for (;;) {
            skipSpace();
            if (at_ >= s_.size() || s_[at_] != '"')
                return fail("unexpected " + found() + ", expected a key in double quotes");
            // One key and then one child are added per round, which keeps keys_[i] paired with
            // children_[i]. A failure between the two leaves them uneven, but the tree is then
            // dropped.
            out.keys_.emplace_back();
            if (!parseString(out.keys_.back())) return false;
            skipSpace();
            if (at_ >= s_.size() || s_[at_] != ':')
                return fail("unexpected " + found() + ", expected ':'");
            ++at_;
            skipSpace();
            out.children_.emplace_back();
            // The reference to the new child stays good during the call, because deeper levels
            // grow the child's own vectors and not this one.
            if (!parseValue(out.children_.back(), depth + 1)) return false;
            skipSpace();
            if (at_ < s_.size() && s_[at_] == ',') {
                ++at_;
                continue;
            }
            if (at_ < s_.size() && s_[at_] == '}') {
                ++at_;
                return true;
            }
            return fail("unexpected " + found() + ", expected ',' or '}'");
        }
    }

    bool parseArray(JsonValue& out, int depth) {
        if (depth >= kMaxDepth) return fail("nested too deep");
        out.type_ = JsonValue::Type::Array;
        ++at_;
        skipSpace();
        if (at_ < s_.size() && s_[at_] == ']') {
            ++at_;
            return true;
        }
        for (;;) {
            skipSpace();
            // The element is added before it is parsed, so in "[1,]" parseValue meets the ']' and
            // fails with "expected a value".
            out.children_.emplace_back();
            if (!parseValue(out.children_.back(), depth + 1)) return false;
            skipSpace();
            if (at_ < s_.size() && s_[at_] == ',') {
                ++at_;
                continue;
            }
            if (at_ < s_.size() && s_[at_] == ']') {
                ++at_;
                return true;
            }
            return fail("unexpected " + found() + ", expected ',' or ']'");
        }
    }

    static int hex(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    // Reads the digits from the left, so 0041 runs through 0, 0, 4 and 65. The cursor moves past
    // them only when all four are good.
    bool readHex4(uint32_t& out) {
        if (at_ + 4 > s_.size()) return fail("a \\u escape needs four hex digits");
        out = 0;
        for (int k = 0; k < 4; ++k) {
            const int d = hex(s_[at_ + size_t(k)]);
            if (d < 0) return fail("a \\u escape needs four hex digits");
            out = out * 16 + uint32_t(d);
        }
        at_ += 4;
        return true;
    }

    // Spreads a code point over one to four bytes: a lead byte that tells the length, then six
    // bits per following byte. U+20AC takes the three-byte branch and becomes E2 82 AC. The caller
    // has already joined or refused surrogates, so none arrive here.
    static void appendUtf8(std::string& out, uint32_t cp) {
        if (cp < 0x80) {
            out += char(cp);
        } else if (cp < 0x800) {
            out += char(0xC0 | (cp >> 6));
            out += char(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += char(0xE0 | (cp >> 12));
            out += char(0x80 | ((cp >> 6) & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        } else {
            out += char(0xF0 | (cp >> 18));
            out += char(0x80 | ((cp >> 12) & 0x3F));
            out += char(0x80 | ((cp >> 6) & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        }
    }

    // Reads keys and string values alike, appending to `out`, which must start empty. The cursor
    // stands on the opening quote at entry and just past the closing one on success.
    bool parseString(std::string& out) {
        ++at_;  // the opening quote
        for (;;) {
            // Copy the plain run up to the next quote, escape or control character at once.
            size_t run = at_;
            // The cast matters where char is signed: bytes of UTF-8 text from 0x80 up would be
            // negative there and be taken for control characters.
            while (run < s_.size() && s_[run] != '"' && s_[run] != '\\' &&
                   static_cast<unsigned char>(s_[run]) >= 0x20)
                ++run;
            out.append(s_.data() + at_, run - at_);
            at_ = run;
            if (at_ >= s_.size()) return fail("a string is not closed");
            const char c = s_[at_];
            if (c == '"') {
                ++at_;
                return true;
            }
            if (c != '\\') return fail("a control character inside a string");
            ++at_;
            if (at_ >= s_.size()) return fail("a string is not closed");
            // Steps past the escape letter at once, so 'u' finds its digits at the cursor. The
            // default case steps back to report the letter itself.
            const char e = s_[at_++];
            switch (e) {
                case '"':
                    out += '"';
                    break;
                case '\\':
                    out += '\\';
                    break;
                case '/':
                    out += '/';
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'u': {
                    uint32_t cp = 0;
                    if (!readHex4(cp)) return false;
                    if (cp >= 0xD800 && cp <= 0xDBFF) {
                        uint32_t low = 0;
                        if (s_.substr(at_, 2) != "\\u") return fail("a lone surrogate escape");
                        at_ += 2;
                        if (!readHex4(low)) return false;
                        if (low < 0xDC00 || low > 0xDFFF) return fail("a lone surrogate escape");
                        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                    } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
                        return fail("a lone surrogate escape");
                    }
                    appendUtf8(out, cp);
                    break;
                }
                default:
                    --at_;
                    return fail("an unknown escape \\" + std::string(1, e));
            }
        }
    }

    // Checks the JSON number grammar by hand first, since from_chars alone would take forms such
    // as "007", and then converts the same span.
    bool parseNumber(JsonValue& out) {
        const size_t start = at_;
        if (s_[at_] == '-') ++at_;
        const auto digits = [&] {
            const size_t from = at_;
            while (at_ < s_.size() && s_[at_] >= '0' && s_[at_] <= '9') ++at_;
            return at_ - from;
        };
        const size_t intStart = at_;
        if (digits() == 0) return fail("a number without digits");
        // "0", "-0" and "0.5" pass because their integer part is one digit; "01" is refused with
        // the cursor put back on the zero.
        if (s_[intStart] == '0' && at_ - intStart > 1) {
            at_ = intStart;
            return fail("a number with a leading zero");
        }
        bool isFloat = false;
        if (at_ < s_.size() && s_[at_] == '.') {
            ++at_;
            isFloat = true;
            if (digits() == 0) return fail("a number without digits after '.'");
        }
        if (at_ < s_.size() && (s_[at_] == 'e' || s_[at_] == 'E')) {
            ++at_;
            isFloat = true;
            if (at_ < s_.size() && (s_[at_] == '+' || s_[at_] == '-')) ++at_;
            if (digits() == 0) return fail("a number without digits in its exponent");
        }
        const char* first = s_.data() + start;
        const char* last = s_.data() + at_;
        // A point or an exponent makes the value a Float even when it is whole: 2 is an Integer,
        // 2.0 and 2e0 are not. 9223372036854775808 is one too large for int64_t and falls through
        // to the double below.
        if (!isFloat) {
            int64_t value = 0;
            auto [ptr, ec] = std::from_chars(first, last, value);
            if (ec == std::errc() && ptr == last) {
                out.type_ = JsonValue::Type::Integer;
                out.integer_ = value;
                return true;
            }
            // Too long for 64 bits: kept as a float, as other JSON readers do.
        }
        double value = 0.0;
        auto [ptr, ec] = std::from_chars(first, last, value);
        // A number with no finite double, such as 1e999, is refused, and the error points at its
        // first character.
        if (ec != std::errc() || ptr != last || !std::isfinite(value)) {
            at_ = start;
            return fail("number out of range");
        }
        out.type_ = JsonValue::Type::Float;
        out.number_ = value;
        return true;
    }

    std::string_view s_;
    size_t at_ = 0;
    JsonValue::ParseError& error_;
};

// `error` is written only on failure, so look at the result before reading it.
std::optional<JsonValue> JsonValue::parse(std::string_view text, ParseError& error) {
    JsonValue root;
    JsonParser parser(text, error);
    if (!parser.parseDocument(root)) return std::nullopt;
    return root;
}

}  // namespace gl::content
