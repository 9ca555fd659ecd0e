#pragma once
// The templates of a content folder (templates/<name>.json), each read and planned once. A
// template's plan holds the plans of the templates it copies, so those are planned first; the
// order comes from a work list of our own rather than from the planner calling itself, so a
// chain of templates copying each other however long cannot run out of stack.
#include "platform/content/content_error.h"
#include "platform/content/internal/tree_planner.h"
#include "platform/core/layers.h"

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace gl::content {

class TemplatePlans final : public TemplateSource {
public:
    // `ownProblems`: where each template's own problems go, once, when it is planned (the
    // content check). Null: they go to the `errors` of the request that planned it, and a
    // request for a template that failed before hears its problems again (the running game,
    // whose every refused copy is logged).
    TemplatePlans(std::filesystem::path root, const Layers& layers,
                  ContentErrors* ownProblems = nullptr);

    static std::string fileOf(std::string_view name);

    bool templateExists(std::string_view name) const override;
    const TreePlan* templatePlan(std::string_view name, ContentErrors& errors) override;
    // Forgets every plan (after an author changed a file).
    void clear() { entries_.clear(); }

private:
    struct Entry {
        std::unique_ptr<TreePlan> plan;  // null: refused
        ContentErrors problems;          // its own, kept for the game's later requests
    };
    void resolve(const std::string& name, ContentErrors& errors);

    std::filesystem::path root_;
    const Layers& layers_;
    ContentErrors* ownProblems_;
    std::map<std::string, Entry, std::less<>> entries_;
    // Opened on the work list and waiting on their copies: one of them copied again is a cycle.
    std::set<std::string, std::less<>> planning_;
};

}  // namespace gl::content
