#include "platform/services/preference_store.h"

#include "platform/core/log.h"
#include "platform/services/atomic_file.h"
#include "platform/services/small_file.h"

#include <nlohmann/json.hpp>

#include <limits>
#include <optional>
#include <system_error>
#include <vector>

namespace gl {

namespace {

constexpr int kFormatVersion = 1;
constexpr int kMaxDamagedCopies = 10000;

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

// What could be read from the file: every valid entry, and for what could not be read, why.
struct Parsed {
    std::map<std::string, int32_t, std::less<>> values;
    std::string fileProblem;           // the file as a whole is unreadable; no values
    std::vector<std::string> dropped;  // entries left out, each as "<key> (why)"
};

// The entry's value as a 32-bit integer, or why it is not one.
std::optional<int32_t> entryValue(const nlohmann::json& value, std::string& why) {
    if (!value.is_number_integer()) {
        why = "not an integer";
        return std::nullopt;
    }
    // Read as the widest integer so an out-of-range value is caught, not wrapped.
    const auto wide = value.is_number_unsigned()
                          ? (value.get<uint64_t>() > uint64_t(INT64_MAX)
                                 ? INT64_MAX
                                 : static_cast<int64_t>(value.get<uint64_t>()))
                          : value.get<int64_t>();
    if (wide < std::numeric_limits<int32_t>::min() || wide > std::numeric_limits<int32_t>::max()) {
        why = "outside the 32-bit range";
        return std::nullopt;
    }
    return static_cast<int32_t>(wide);
}

Parsed parse(const std::string& text) {
    Parsed out;
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        out.fileProblem = "not valid JSON";
    } else if (!doc.is_object() || !doc.contains("values") || !doc["values"].is_object()) {
        out.fileProblem = "no \"values\" object";
    } else {
        for (const auto& [key, value] : doc["values"].items()) {
            std::string why;
            if (const std::optional<int32_t> v = entryValue(value, why))
                out.values.emplace(key, *v);
            else
                out.dropped.push_back(concat(quoted(key), " (", why, ")"));
        }
    }
    return out;
}

std::string joined(const std::vector<std::string>& parts) {
    std::string out;
    for (const std::string& part : parts) out += (out.empty() ? "" : ", ") + part;
    return out;
}

}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path file, Saving saving)
    : file_(std::move(file)), saving_(saving) {
    load();
}

void PreferenceStore::load() {
    // Anything but a plain file (or a link to one) is left where it is: it may be someone's
    // folder, a pipe would never finish reading, and a device would never end.
    std::string problem;
    const std::optional<std::filesystem::path> target = replaceableFile(file_, problem);
    if (!target) {
        refuse(problem);
        return;
    }
    // A temporary file left by a write that was cut short is only ever an unfinished copy.
    if (saves()) removeLeftoverTemporaryFiles(*target);
    SmallFileRead read = readSmallFile(*target, kMaxFileBytes);
    if (read.outcome == SmallFileRead::Outcome::Missing) return;
    if (read.outcome == SmallFileRead::Outcome::Refused) {
        refuse(read.problem);
        return;
    }
    Parsed parsed = parse(read.text);
    values_ = std::move(parsed.values);
    if (!parsed.fileProblem.empty()) {
        noteDamage(parsed.fileProblem, {}, std::move(read.text));
    } else if (!parsed.dropped.empty()) {
        noteDamage(
            concat("has entries that are not 32-bit integers; dropped ", joined(parsed.dropped)),
            concat("kept the other ", values_.size(), " values"), std::move(read.text));
    } else {
        return;
    }
    // The file is rewritten with what was good at the first save, so the next launch neither
    // meets the damage again nor keeps another copy of it.
    dirty_ = true;
}

void PreferenceStore::refuse(std::string_view problem) {
    saving_ = Saving::Off;
    logLine(concat("preferences: ", file_.string(), " ", problem,
                   "; left as it is, starting from the defaults: progress will not be kept"));
}

std::optional<std::filesystem::path> PreferenceStore::existingCopyOf(
    const std::string& original) const {
    std::error_code error;
    for (int n = 1; n < kMaxDamagedCopies; ++n) {
        std::filesystem::path copy = file_;
        copy += concat(".damaged-", n);
        if (!std::filesystem::exists(std::filesystem::symlink_status(copy, error))) {
            return std::nullopt;
        }
        const SmallFileRead read = readSmallFile(copy, kMaxFileBytes);
        if (read.outcome == SmallFileRead::Outcome::Read && read.text == original) return copy;
    }
    return std::nullopt;
}

void PreferenceStore::noteDamage(std::string_view reason, std::string_view whatIsLeft,
                                 std::string original) {
    const std::string outcome =
        whatIsLeft.empty() ? std::string("starting from the defaults") : std::string(whatIsLeft);
    if (!saves()) {
        // Nothing is written beside the file either; it stays for the copy that saves.
        logLine(concat("preferences: ", file_.string(), " ", reason, "; ", outcome));
        return;
    }
    // The same damage met again (a launch that ended before its first save) is already kept.
    if (const auto copy = existingCopyOf(original)) {
        logLine(concat("preferences: ", file_.string(), " ", reason, "; already kept as ",
                       copy->string(), ", ", outcome));
        return;
    }
    damagedOriginal_ = std::move(original);
    std::string problem;
    if (const auto copy = keepDamagedCopy(problem))
        logLine(concat("preferences: ", file_.string(), " ", reason, "; kept as ", copy->string(),
                       ", ", outcome));
    else
        logLine(concat("preferences: ", file_.string(), " ", reason,
                       "; could not keep a copy yet (", problem, "), ", outcome,
                       "; the file stays as it is until a copy is kept"));
}

std::optional<std::filesystem::path> PreferenceStore::keepDamagedCopy(std::string& problem) {
    std::error_code error;
    std::filesystem::path copy;
    for (int n = 1; n < kMaxDamagedCopies; ++n) {
        copy = file_;
        copy += concat(".damaged-", n);
        if (!std::filesystem::exists(std::filesystem::symlink_status(copy, error))) break;
    }
    // Written like a save, so a full disk leaves no half copy that would pass for the evidence.
    const AtomicWriteResult result = writeFileAtomically(copy, *damagedOriginal_);
    if (!result.ok) {
        problem = result.error;
        return std::nullopt;
    }
    damagedOriginal_.reset();
    return copy;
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
    if (!saves()) return false;
    // The damaged file is the only record of what it held: it is replaced only once a copy of
    // it is safe.
    if (damagedOriginal_) {
        std::string problem;
        const std::optional<std::filesystem::path> copy = keepDamagedCopy(problem);
        if (!copy) {
            reportWriteFailure(concat("the damaged file is kept until a copy of it is: ", problem));
            return false;
        }
        logLine(concat("preferences: kept the damaged ", file_.string(), " as ", copy->string()));
    }
    nlohmann::json doc;
    doc["version"] = kFormatVersion;
    doc["values"] = nlohmann::json::object();
    for (const auto& [key, value] : values_) doc["values"][key] = value;
    std::error_code error;
    std::filesystem::create_directories(file_.parent_path(), error);
    const AtomicWriteResult result = writeFileAtomically(file_, doc.dump(1) + "\n");
    if (!result.ok) {
        reportWriteFailure(result.error);
        return false;
    }
    if (writeFailureLogged_) logLine(concat("preferences: saved again to ", file_.string()));
    writeFailureLogged_ = false;
    dirty_ = false;
    return true;
}

void PreferenceStore::reportWriteFailure(std::string_view why) {
    if (writeFailureLogged_) return;
    logLine(concat("preferences: save failed, will retry: ", why));
    writeFailureLogged_ = true;
}

}  // namespace gl
