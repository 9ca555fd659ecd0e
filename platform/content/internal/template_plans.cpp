/*
 * Plans template files on demand and caches the outcome by name, failures included. A request is
 * answered from the cache if it can be; otherwise the file is read, the templates it copies are
 * planned first, and then the template itself. The planner is handed this same object, so its
 * requests for copies find finished entries. The set of names being planned is what exposes a
 * cycle.
 */
#include "platform/content/internal/template_plans.h"

#include "platform/content/json_file.h"

#include <optional>
#include <utility>
#include <vector>

namespace gl::content {

namespace {

// Template names are paths under templates/ without ".json"; nothing may climb out of it.
bool isSafeTemplateName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos)
        return false;
    size_t start = 0;
    // The bound includes name.size() so that a trailing slash yields an empty last part and is
    // refused: "props/" has size 6, and the second round starts at 6.
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        const std::string_view part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

// The templates a template file copies into its own tree, in file order (repeats included).
std::vector<std::string> copiedTemplates(const Json& document) {
    std::vector<std::string> names;
    if (!document.is_object()) return names;
    auto root = document.find("object");
    if (root == document.end()) return names;
    std::vector<const Json*> pending{&*root};
    while (!pending.empty()) {
        const Json& object = *pending.back();
        pending.pop_back();
        if (!object.is_object()) continue;
        if (auto t = object.find("template"); t != object.end()) {
            if (t->is_string()) names.push_back(t->get<std::string>());
            // An object that names a template is not searched further, so its own children add no
            // names here.
            continue;
        }
        auto children = object.find("children");
        if (children == object.end() || !children->is_array()) continue;
        // Pushed in reverse because the stack is popped from the back, which brings the children
        // out in file order.
        for (auto it = children->rbegin(); it != children->rend(); ++it) pending.push_back(&*it);
    }
    return names;
}

}  // namespace

TemplatePlans::TemplatePlans(std::filesystem::path root, const Layers& layers,
                             ContentErrors* ownProblems)
    : root_(std::move(root)), layers_(layers), ownProblems_(ownProblems) {}

std::string TemplatePlans::fileOf(std::string_view name) {
    return "templates/" + std::string(name) + ".json";
}

bool TemplatePlans::templateExists(std::string_view name) const {
    if (!isSafeTemplateName(name)) return false;
    std::error_code ec;
    return std::filesystem::is_regular_file(root_ / fileOf(name), ec);
}

// The cache is consulted before the cycle check. If A copies B and B copies A, planning B meets A
// in planning_ and fails as a cycle; A then finds the failed entry for B and gets null without a
// second report.
const TreePlan* TemplatePlans::templatePlan(std::string_view name, ContentErrors& errors) {
    if (auto it = entries_.find(name); it != entries_.end()) {
        // Only a request from outside hears an old refusal again; a template being planned
        // learns of a broken copy from the planner's own line.
        if (!it->second.plan && !ownProblems_ && planning_.empty())
            errors.insert(errors.end(), it->second.problems.begin(), it->second.problems.end());
        return it->second.plan.get();
    }
    if (!templateExists(name)) {
        // No entry is stored for an unknown name, so a file added later is found by the next
        // request.
        errors.push_back({fileOf(name), "", "", "unknown template \"" + std::string(name) + "\""});
        return nullptr;
    }
    if (planning_.count(name)) {
        errors.push_back({fileOf(name), "", "", "the template copies itself"});
        return nullptr;
    }
    resolve(std::string(name), errors);
    auto it = entries_.find(name);
    return it == entries_.end() ? nullptr : it->second.plan.get();
}

void TemplatePlans::resolve(const std::string& name, ContentErrors& errors) {
    // Each entry waits on the list until the templates it copies are planned. `planning_` holds
    // the entries whose copies are being planned: one of them copied again is a cycle.
    struct Pending {
        std::string name;
        bool opened = false;
        std::optional<Json> document;
        ContentErrors problems;
    };
    // Used as a stack, so nesting depth does not consume the call stack. If A copies B and C, the
    // list becomes A, C, B: B is planned first, then C, then A.
    std::vector<Pending> list;
    list.push_back({name, false, std::nullopt, {}});
    while (!list.empty()) {
        if (!list.back().opened) {
            Pending& next = list.back();
            // If A copies B and C, and B also copies C, the list grows to A, C, B, C. The last C
            // is planned, and the earlier one is dropped here when its turn comes.
            if (entries_.count(next.name)) {  // listed twice and planned since
                list.pop_back();
                continue;
            }
            next.opened = true;
            planning_.insert(next.name);
            const std::string file = fileOf(next.name);
            next.document = readJsonFile(root_ / file, file, next.problems);
            // The entry stays on the list marked as opened, so the next round records it as a
            // failure without a plan.
            if (!next.document) continue;
            const std::vector<std::string> copies = copiedTemplates(*next.document);
            // push_back may move the list's storage, so `next` must not be used from here on.
            // Unknown names and cycles are left out; templatePlan reports them when they are
            // requested.
            for (auto it = copies.rbegin(); it != copies.rend(); ++it)
                if (!entries_.count(*it) && !planning_.count(*it) && templateExists(*it))
                    list.push_back({*it, false, std::nullopt, {}});
            continue;
        }
        Pending done = std::move(list.back());
        list.pop_back();
        std::optional<TreePlan> plan;
        if (done.document)
            plan = planTemplate(*done.document, fileOf(done.name), layers_, *this, done.problems);
        // Erased only after planning, so that a template copying itself is still found in
        // planning_.
        planning_.erase(done.name);
        ContentErrors& sink = ownProblems_ ? *ownProblems_ : errors;
        // Copied here before the move below empties the problems.
        sink.insert(sink.end(), done.problems.begin(), done.problems.end());
        Entry& entry = entries_[done.name];
        // The plan has its own heap allocation, so pointers already handed out stay valid as
        // further entries are added.
        if (plan) entry.plan = std::make_unique<TreePlan>(std::move(*plan));
        entry.problems = std::move(done.problems);
    }
}

}  // namespace gl::content
