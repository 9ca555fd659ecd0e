#include "platform/services/preference_store.h"

#include "platform/core/log.h"
#include "platform/services/atomic_file.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <limits>
#include <sstream>
#include <system_error>

namespace gl {

namespace {

constexpr int kFormatVersion = 1;

bool isValidUtf8(std::string_view text) {
    try {
        (void)nlohmann::json(std::string(text)).dump();
        return true;
    } catch (const nlohmann::json::type_error&) {
        return false;
    }
}

// A key from the file as it may appear in a log line: quoted and escaped, so a key holding a
// line break cannot forge a line of its own.
std::string quoted(const std::string& key) {
    return nlohmann::json(key).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// The file's values, or the reason it cannot be trusted.
struct Parsed {
    std::map<std::string, int32_t, std::less<>> values;
    std::string problem;
};

Parsed parse(const std::string& text) {
    Parsed out;
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) return {{}, "not valid JSON"};
    if (!doc.is_object() || !doc.contains("values") || !doc["values"].is_object())
        return {{}, "no \"values\" object"};
    for (const auto& [key, value] : doc["values"].items()) {
        if (!value.is_number_integer())
            return {{}, "value of " + quoted(key) + " is not an integer"};
        // Read as the widest integer so an out-of-range value is caught, not wrapped.
        const auto wide = value.is_number_unsigned()
                              ? (value.get<uint64_t>() > uint64_t(INT64_MAX)
                                     ? INT64_MAX
                                     : static_cast<int64_t>(value.get<uint64_t>()))
                              : value.get<int64_t>();
        if (wide < std::numeric_limits<int32_t>::min() ||
            wide > std::numeric_limits<int32_t>::max())
            return {{}, "value of " + quoted(key) + " is outside the 32-bit range"};
        out.values.emplace(key, static_cast<int32_t>(wide));
    }
    return out;
}

}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path file) : file_(std::move(file)) {
    load();
}

void PreferenceStore::load() {
    std::error_code error;
    // A temporary file left by a write that was cut short is only ever an unfinished copy.
    std::filesystem::remove(temporaryFileFor(file_), error);
    if (!std::filesystem::exists(file_, error)) {
        if (error) keepDamagedCopy(concat("cannot be examined (", error.message(), ")"));
        return;
    }
    std::ifstream in(file_, std::ios::binary);
    if (!in) {
        keepDamagedCopy("cannot be opened");
        return;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        keepDamagedCopy("cannot be read");
        return;
    }
    Parsed parsed = parse(text.str());
    if (!parsed.problem.empty()) {
        keepDamagedCopy(parsed.problem);
        return;
    }
    values_ = std::move(parsed.values);
}

void PreferenceStore::keepDamagedCopy(std::string_view reason) {
    std::error_code error;
    std::filesystem::path copy;
    for (int n = 1; n < 10000; ++n) {
        copy = file_;
        copy += concat(".damaged-", n);
        if (!std::filesystem::exists(copy, error)) break;
    }
    // A copy keeps the evidence where the original stays; a file that cannot even be read is
    // moved aside instead, so the next save does not have to fight it.
    bool kept = std::filesystem::copy_file(file_, copy, error);
    if (!kept) {
        error.clear();
        std::filesystem::rename(file_, copy, error);
        kept = !error;
    }
    if (kept)
        logLine(concat("preferences: ", file_.string(), " ", reason, "; kept as ", copy.string(),
                       ", starting from the defaults"));
    else
        logLine(concat("preferences: ", file_.string(), " ", reason, "; could not keep a copy (",
                       error.message(), "), starting from the defaults"));
}

int32_t PreferenceStore::get(std::string_view key, int32_t defaultValue) const {
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

bool PreferenceStore::has(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void PreferenceStore::set(std::string_view key, int32_t value) {
    if (!isValidUtf8(key)) {
        logLine("preferences: refused a key that is not valid UTF-8");
        return;
    }
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), value);
    } else if (it->second == value) {
        return;
    } else {
        it->second = value;
    }
    dirty_ = true;
}

void PreferenceStore::remove(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    dirty_ = true;
}

void PreferenceStore::clear() {
    if (values_.empty()) return;
    values_.clear();
    dirty_ = true;
}

bool PreferenceStore::flush() {
    if (!dirty_) return true;
    nlohmann::json doc;
    doc["version"] = kFormatVersion;
    doc["values"] = nlohmann::json::object();
    for (const auto& [key, value] : values_) doc["values"][key] = value;
    std::error_code error;
    std::filesystem::create_directories(file_.parent_path(), error);
    const AtomicWriteResult result = writeFileAtomically(file_, doc.dump(1) + "\n");
    if (!result.ok) {
        if (!writeFailureLogged_) {
            logLine(concat("preferences: save failed, will retry: ", result.error));
            writeFailureLogged_ = true;
        }
        return false;
    }
    if (writeFailureLogged_) logLine(concat("preferences: saved again to ", file_.string()));
    writeFailureLogged_ = false;
    dirty_ = false;
    return true;
}

}  // namespace gl
