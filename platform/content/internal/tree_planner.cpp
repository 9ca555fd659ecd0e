/*
 * Turns a parsed scene or template document into a TreePlan, gathering problems in the caller's
 * list as it goes and returning nothing if the run added one. A first pass walks the objects depth
 * first, fixing node indexes, paths and component slots and copying in the ready plans of
 * templates; the JSON of component fields is only set aside. A second pass converts those fields
 * once every object has an index, so a reference may point forward in the file. Wiring rules come
 * next, and for a scene the templates its fields name are planned too. The set-aside fields point
 * into the document, which must outlive the planner.
 */
#include "platform/content/internal/tree_planner.h"

#include "platform/content/internal/required_fields.h"

#include "platform/content/internal/field_reader.h"
#include "platform/content/json_file.h"
#include "platform/core/component.h"

#include <map>
#include <memory>
#include <set>
#include <unordered_map>

namespace gl::content {

namespace {

using json = Json;

// Calls `visit` with the name held by each template reference in a value, going down through lists
// and record members. Empty names are passed on too, so the caller has to sort them out.
template <class Visit>
void forEachTemplate(const FieldValue& value, const Visit& visit) {
    std::visit(
        [&visit](const auto& v) {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, TemplateRef>) {
                visit(v.name);
            } else if constexpr (std::is_same_v<V, FieldList>) {
                for (const FieldValue& item : v) forEachTemplate(item, visit);
            } else if constexpr (std::is_same_v<V, RecordValue>) {
                for (const FieldValue& member : v.values) forEachTemplate(member, visit);
            }
        },
        value.value);
}

// Links in a template's plan count nodes from the template's own first node. Once its nodes are
// appended at `base`, the links must move with them: with base 10, a link to node 2 becomes 12. A
// component index counts within its node and stays as it is.
void offsetLinks(FieldValue& value, int base) {
    std::visit(
        [base](auto& v) {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, NodeLink> || std::is_same_v<V, ComponentLink>) {
                // A link to nothing is -1 and must stay so; shifted by 10 it would point at node
                // 9, an unrelated object.
                if (v.node >= 0) v.node += base;
            } else if constexpr (std::is_same_v<V, EventPlan>) {
                for (EventCallPlan& call : v) call.node += base;
            } else if constexpr (std::is_same_v<V, FieldList>) {
                for (FieldValue& item : v) offsetLinks(item, base);
            } else if constexpr (std::is_same_v<V, RecordValue>) {
                for (FieldValue& member : v.values) offsetLinks(member, base);
            }
        },
        value.value);
}

// Plans one file and is then spent. The order is addObject for each top-level object, readFields,
// checkRules, for a scene checkMadeTemplates, and last take.
class Planner {
public:
    Planner(const std::string& file, const Layers& layers, TemplateSource& templates,
            ContentErrors& errors)
        : file_(file), layers_(layers), templates_(templates), errors_(errors) {
        plan_.file = file;
    }

    // `where` names the entry in its parent's list when the object has no name yet.
    void addObject(const json& object, int parent, const std::string& where) {
        const std::string parentPath = parent < 0 ? empty_ : paths_[size_t(parent)];
        if (!object.is_object()) {
            error(parentPath, where,
                  std::string("wrong type: expected an object, found ") + jsonKindName(object));
            return;
        }
        // `depth_` counts the levels above this object, 0 at the top, so an object may sit on
        // level kMaxObjectDepth but not below it. The test comes before any recursion and so
        // bounds the stack used by nested JSON.
        if (depth_ >= kMaxObjectDepth) {
            error(parentPath, where,
                  "objects nested deeper than " + std::to_string(kMaxObjectDepth) + " levels");
            return;
        }
        // The key alone decides: an object with "template" is a copy, and "components" or
        // "children" beside it are reported as unknown keys.
        if (object.contains("template")) {
            addTemplateCopy(object, parent, where);
            return;
        }
        if (!roomFor(1, parentPath, where, "")) return;
        noteHeight(depth_ + 1, "");
        const int index = int(plan_.nodes.size());
        plan_.nodes.emplace_back();
        // Set before registerPath, which reads the parent from the node to build the path.
        plan_.nodes.back().parent = parent;
        std::string name = readName(object, parentPath, where);
        registerPath(index, name);
        // Valid only until the next node is added, since the vector may move. It is not used after
        // the name is stored; later steps go by index.
        NodePlan& node = plan_.nodes.back();
        node.name = std::move(name);
        const std::string path = paths_[size_t(index)];
        readCommon(object, index, path);

        // An unknown key is reported but the object is still read on, so one run can show the
        // other mistakes in it and in its children.
        for (const auto& [key, value] : object.items()) {
            if (key == "name" || key == "tag" || key == "layer" || key == "active" ||
                key == "transform" || key == "components" || key == "children")
                continue;
            error(path, key, "unknown key");
        }
        if (auto it = object.find("components"); it != object.end()) {
            if (!it->is_array()) {
                error(path, "components",
                      std::string("wrong type: expected a list, found ") + jsonKindName(*it));
            } else {
                for (size_t i = 0; i < it->size(); ++i) addComponent((*it)[i], index, path, i);
            }
        }
        if (auto it = object.find("children"); it != object.end()) {
            if (!it->is_array()) {
                error(path, "children",
                      std::string("wrong type: expected a list, found ") + jsonKindName(*it));
            } else {
                ++depth_;
                for (size_t i = 0; i < it->size(); ++i)
                    addObject((*it)[i], index, "children[" + std::to_string(i) + "]");
                --depth_;
            }
        }
    }

    // Second pass: every object exists, so references can be resolved.
    void readFields() {
        // Only components written in this file are here. Fields inside a template copy were
        // converted when the template was planned, and their links were shifted when it was
        // copied.
        for (const PendingFields& pending : pendingFields_) {
            // This reference and the path below hold through the loop because this pass adds no
            // nodes, components or paths, only settings inside a component.
            ComponentPlan& component =
                plan_.nodes[size_t(pending.node)].components[size_t(pending.component)];
            const std::string& path = paths_[size_t(pending.node)];
            const ReadContext context{
                file_,
                path,
                errors_,
                layers_,
                [this](std::string_view p) { return findNode(p); },
                [this](int n, const FieldType* t, std::string_view name) {
                    return findComponent(n, t, name);
                },
                [this](std::string_view name) { return templates_.templateExists(name); }};
            const std::string& typeName = component.type->name;
            for (const auto& [key, value] : pending.fields->items()) {
                const std::string label = typeName + "." + key;
                const Field* field = component.type->field(key);
                if (!field) {
                    error(path, label, "unknown field \"" + key + "\" of " + typeName);
                    continue;
                }
                if (auto read = readField(value, field->type, context, label))
                    component.fields.push_back({field, std::move(*read)});
            }
        }
    }

    // After readFields: the registered wiring rules of every field.
    void checkRules() { checkFieldRules(plan_, paths_, errors_); }

    // The templates the scene's components copy while it plays (spawners, crates, effects), and
    // those that their copies copy in turn: a broken one is refused with the scene, not found
    // when the first copy is asked for.
    void checkMadeTemplates() {
        // `node` is an index into the plan being collected from, so it can be looked up in
        // `paths_` only when `by` is empty.
        struct Wanted {
            std::string name;
            std::string by;  // the template that names it; empty: a field of this file
            int node;
            std::string field;
        };
        // Each name enters the work list once. Templates may therefore name each other in their
        // fields: if A names B and B names A, the walk ends after both, where following the names
        // blindly would go round for ever.
        std::set<std::string> seen;
        std::vector<Wanted> wanted;
        const auto collect = [&](const TreePlan& plan, const std::string& by) {
            for (size_t n = 0; n < plan.nodes.size(); ++n)
                for (const ComponentPlan& component : plan.nodes[n].components)
                    for (const FieldSetting& setting : component.fields)
                        forEachTemplate(setting.value, [&](const std::string& name) {
                            // An empty name is a field with no template chosen. For a name met
                            // several times, the first place found is the one an error will
                            // mention.
                            if (!name.empty() && seen.insert(name).second)
                                wanted.push_back(
                                    {name, by, int(n),
                                     component.type->name + "." + setting.field->name});
                        });
        };
        collect(plan_, "");
        while (!wanted.empty()) {
            // Taken out of the list before use, because collect pushes onto the same vector and
            // could move or overwrite an entry still being read.
            const Wanted next = std::move(wanted.back());
            wanted.pop_back();
            // An unknown name was reported where it was read.
            if (!templates_.templateExists(next.name)) continue;
            if (const TreePlan* made = templates_.templatePlan(next.name, errors_)) {
                // The plan already contains the nodes of the templates it copies, so their fields
                // are searched here as well.
                collect(*made, next.name);
            } else if (next.by.empty()) {
                // The failing name stands in a field of this file, so the error can point to the
                // object and field.
                error(paths_[size_t(next.node)], next.field,
                      "template \"" + next.name + "\" could not be loaded");
            } else {
                // The name came from another template's field, and its node index means nothing in
                // this file's paths, so the message names the template instead.
                error("", "",
                      "template \"" + next.name + "\", which copies of \"" + next.by +
                          "\" make, could not be loaded");
            }
        }
    }

    // Moves the plan out, so no other step may follow it.
    TreePlan take() { return std::move(plan_); }
    ContentErrors& errors() { return errors_; }

private:
    // The component is kept as two indexes, not a pointer, because both the node list and each
    // component list may move as they grow.
    struct PendingFields {
        int node;
        int component;
        const json* fields;
    };

    // Records the problem and carries on. The plan is refused later by comparing the size of the
    // error list with its size at the start.
    void error(const std::string& path, const std::string& field, std::string message) {
        errors_.push_back({file_, path, field, std::move(message)});
    }

    // Falls back to the object's place in its list when the name is missing or not a string, so
    // planning can go on with a usable path. A nameless second child of "Ship" becomes
    // "Ship/children[1]" in later errors.
    std::string readName(const json& object, const std::string& parentPath,
                         const std::string& where) {
        auto it = object.find("name");
        if (it == object.end()) {
            error(parentPath, where + ".name", "missing");
            return where;
        }
        if (!it->is_string()) {
            error(parentPath, where + ".name",
                  std::string("wrong type: expected a string, found ") + jsonKindName(*it));
            return where;
        }
        return it->get<std::string>();
    }

    // Must be called once per node in index order, since `paths_` runs parallel to the nodes and a
    // child's path is built from its parent's entry: "Ship" and "Wing" give "Ship/Wing".
    void registerPath(int index, const std::string& name) {
        const int parent = plan_.nodes[size_t(index)].parent;
        std::string path = parent < 0 ? name : paths_[size_t(parent)] + "/" + name;
        // A later object with the same path still gets its own entry in `paths_` for error
        // messages, but references by path do not reach it.
        pathIndex_.try_emplace(path, index);  // the first object of a path wins
        paths_.push_back(std::move(path));
    }

    // tag, layer, active and transform, shared by objects and template copies.
    void readCommon(const json& object, int index, const std::string& path) {
        // A key that is absent leaves the node's value alone. For a new object that is the
        // default; for a template copy it is what the template's root had.
        NodePlan& node = plan_.nodes[size_t(index)];
        if (auto it = object.find("tag"); it != object.end()) {
            if (it->is_string())
                node.tag = it->get<std::string>();
            else
                error(path, "tag",
                      std::string("wrong type: expected a string, found ") + jsonKindName(*it));
        }
        if (auto it = object.find("layer"); it != object.end()) {
            if (it->is_string()) {
                // Layers may be given by name or by number from 0 to Layers::kCount - 1. The
                // number is range-checked as 64 bits before it is read as an int, so 4294967297 is
                // refused and not cut down to 1.
                const int layer = layers_.nameToLayer(it->get<std::string>());
                if (layer < 0)
                    error(path, "layer", "unknown layer \"" + it->get<std::string>() + "\"");
                else
                    node.layer = layer;
            } else if (it->is_number_integer() && it->get<int64_t>() >= 0 &&
                       it->get<int64_t>() < Layers::kCount) {
                node.layer = it->get<int>();
            } else {
                error(path, "layer",
                      std::string("wrong type: expected a layer name, found ") + jsonKindName(*it));
            }
        }
        if (auto it = object.find("active"); it != object.end()) {
            if (it->is_boolean())
                node.active = it->get<bool>();
            else
                error(
                    path, "active",
                    std::string("wrong type: expected true or false, found ") + jsonKindName(*it));
        }
        if (auto it = object.find("transform"); it != object.end()) readTransform(*it, node, path);
    }

    // Each of the three keys is replaced on its own: a template copy that gives just a position
    // keeps the template's rotation and scale.
    void readTransform(const json& t, NodePlan& node, const std::string& path) {
        if (!t.is_object()) {
            error(path, "transform",
                  std::string("wrong type: expected an object, found ") + jsonKindName(t));
            return;
        }
        static const FieldType vec3 = [] {
            FieldType type;
            type.kind = FieldKind::Vec3;
            return type;
        }();
        // A vector refers to no object, component or template, so the lookups the reader asks for
        // are stubs that find nothing.
        const ReadContext context{file_,
                                  path,
                                  errors_,
                                  layers_,
                                  [](std::string_view) { return -1; },
                                  [](int, const FieldType*, std::string_view) { return -1; },
                                  [](std::string_view) { return false; }};
        for (const auto& [key, value] : t.items()) {
            Vec3* target = key == "position"   ? &node.position
                           : key == "rotation" ? &node.eulerDegrees
                           : key == "scale"    ? &node.scale
                                               : nullptr;
            if (!target) {
                error(path, "transform." + key, "unknown key");
                continue;
            }
            if (auto read = readField(value, vec3, context, "transform." + key)) {
                // The reader hands vectors back as a Vec4; the fourth number is dropped here.
                const Vec4& v = std::get<Vec4>(read->value);
                *target = Vec3(v);
            }
        }
    }

    void addComponent(const json& entry, int node, const std::string& path, size_t i) {
        const std::string where = "components[" + std::to_string(i) + "]";
        if (!entry.is_object()) {
            error(path, where,
                  std::string("wrong type: expected a component, found ") + jsonKindName(entry));
            return;
        }
        auto type = entry.find("type");
        if (type == entry.end() || !type->is_string()) {
            error(path, where + ".type",
                  type == entry.end()
                      ? std::string("missing")
                      : std::string("wrong type: expected a component name, found ") +
                            jsonKindName(*type));
            return;
        }
        const std::string typeName = type->get<std::string>();
        const ComponentType* registered = ComponentTypes::instance().find(typeName);
        if (!registered) {
            error(path, where, "unknown component \"" + typeName + "\"");
            return;
        }
        // Besides being needed to build the object, `create` is what `sample` calls when a
        // reference is matched by kind, so a type without it must not enter a plan.
        if (!registered->create) {
            error(path, where, typeName + " cannot be added from content (an abstract type)");
            return;
        }
        ComponentPlan component;
        component.type = registered;
        for (const auto& [key, value] : entry.items()) {
            if (key == "type") continue;
            if (key == "enabled") {
                if (value.is_boolean())
                    component.enabled = value.get<bool>();
                else
                    error(path, typeName + ".enabled",
                          std::string("wrong type: expected true or false, found ") +
                              jsonKindName(value));
            } else if (key == "fields") {
                // The component is not in the node's list yet, so the present size is the index it
                // will get: with two already there, 2. This holds because nothing returns between
                // here and the push_back at the end.
                if (value.is_object())
                    pendingFields_.push_back(
                        {node, int(plan_.nodes[size_t(node)].components.size()), &value});
                else
                    error(path, typeName + ".fields",
                          std::string("wrong type: expected an object, found ") +
                              jsonKindName(value));
            } else {
                error(path, typeName + "." + key, "unknown key (fields go under \"fields\")");
            }
        }
        // Reached even after a bad "enabled" or an unknown key, which keeps the pending index
        // right and lets references to this component still be found.
        plan_.nodes[size_t(node)].components.push_back(std::move(component));
    }

    void addTemplateCopy(const json& object, int parent, const std::string& where) {
        const std::string parentPath = parent < 0 ? empty_ : paths_[size_t(parent)];
        // Reading a const object by key needs the key to be there; addObject has checked that.
        const json& nameValue = object["template"];
        if (!nameValue.is_string()) {
            error(parentPath, where + ".template",
                  std::string("wrong type: expected a template name, found ") +
                      jsonKindName(nameValue));
            return;
        }
        const std::string templateName = nameValue.get<std::string>();
        for (const auto& [key, value] : object.items()) {
            if (key == "template" || key == "name" || key == "tag" || key == "layer" ||
                key == "active" || key == "transform")
                continue;
            error(parentPath, where + "." + key, "unknown key for a template copy");
        }
        if (!templates_.templateExists(templateName)) {
            error(parentPath, where + ".template", "unknown template \"" + templateName + "\"");
            return;
        }
        const TreePlan* source = templates_.templatePlan(templateName, errors_);
        if (!source) {
            error(parentPath, where + ".template",
                  "template \"" + templateName + "\" could not be loaded");
            return;
        }
        // The plan's stored height gives the answer without walking its nodes: a template 4 levels
        // high copied under an object on level 3 reaches level 7.
        if (depth_ + source->height > kMaxObjectDepth) {
            error(parentPath, where + ".template",
                  "copying template \"" + templateName + "\" nests objects " +
                      std::to_string(depth_ + source->height) + " levels deep, more than " +
                      std::to_string(kMaxObjectDepth) + ": " + copyChain(templateName));
            return;
        }
        if (!roomFor(source->nodes.size(), parentPath, where + ".template", templateName)) return;
        noteHeight(depth_ + source->height, templateName);
        // The template's first node will land at this index, and everything copied is shifted by
        // it.
        const int base = int(plan_.nodes.size());
        for (const NodePlan& original : source->nodes) {
            NodePlan copy = original;
            // A top-level node of the template hangs under the object that holds the copy; the
            // others keep their parent within the copy. With base 10, parent 0 becomes 10.
            copy.parent = original.parent < 0 ? parent : original.parent + base;
            for (ComponentPlan& component : copy.components)
                for (FieldSetting& setting : component.fields) offsetLinks(setting.value, base);
            plan_.nodes.push_back(std::move(copy));
        }
        // A template is planned from a single object, which comes first, so the copy's root is at
        // `base`. Name, tag, layer, active and transform given by the copy apply to this node
        // alone.
        NodePlan& root = plan_.nodes[size_t(base)];
        if (auto it = object.find("name"); it != object.end()) {
            if (it->is_string())
                root.name = it->get<std::string>();
            else
                error(parentPath, where + ".name",
                      std::string("wrong type: expected a string, found ") + jsonKindName(*it));
        }
        // Done after the root is renamed, because the paths below are built from its name: a
        // "Wing" copied as "Left" must give "Left/Flap". Parents precede children in the plan, so
        // each parent's path is ready.
        for (int i = base; i < int(plan_.nodes.size()); ++i)
            registerPath(i, plan_.nodes[size_t(i)].name);
        readCommon(object, base, paths_[size_t(base)]);
    }

    // Counted before anything is copied, so a file that multiplies its templates is refused by
    // its size alone. Reported once: every later object of the file would say the same.
    bool roomFor(size_t count, const std::string& parentPath, const std::string& where,
                 const std::string& templateName) {
        // Reaching the limit exactly is allowed. After a refusal, smaller additions that still fit
        // are accepted and checked, though the file is already refused.
        if (plan_.nodes.size() + count <= kMaxObjectsPerFile) return true;
        if (overCeiling_) return false;
        overCeiling_ = true;
        const std::string most = std::to_string(kMaxObjectsPerFile);
        error(parentPath, where,
              templateName.empty()
                  ? "more than " + most + " objects, the most a scene or template may make"
                  : "template \"" + templateName + "\" makes " + std::to_string(count) +
                        " objects, which takes the file past " + most +
                        ", the most a scene or template may make");
        return false;
    }

    void noteHeight(int height, const std::string& via) {
        // Only a greater height replaces the record, so of several equally deep places the first
        // is kept. A template reaching level 3 after the file's own objects did leaves
        // `deepestCopy` empty.
        if (height <= plan_.height) return;
        plan_.height = height;
        plan_.deepestCopy = via;
    }

    // The templates from `first` down to the deepest object: "A -> B -> ... -> Z".
    std::string copyChain(const std::string& first) {
        std::vector<std::string> names;
        ContentErrors none;  // every plan on the way is already made
        // Each plan names the template leading to its deepest object. The walk ends at one whose
        // own objects go deepest, where that name is empty, or at one that has no plan.
        for (std::string name = first; !name.empty();) {
            names.push_back(name);
            const TreePlan* plan = templates_.templatePlan(name, none);
            name = plan ? plan->deepestCopy : std::string();
        }
        constexpr size_t kShown = 6;  // a chain of hundreds is named by its ends
        std::string text;
        for (size_t i = 0; i < names.size(); ++i) {
            // With 10 names, the first three are written, then "... (4 more)", and i is set to 6
            // so that the loop goes on with names 7, 8 and 9. Seven names are still written in
            // full, so the gap stands for at least two.
            if (names.size() > kShown + 1 && i == kShown / 2) {
                text += " -> ... (" + std::to_string(names.size() - kShown) + " more)";
                i = names.size() - kShown / 2 - 1;
                continue;
            }
            if (i > 0) text += " -> ";
            text += names[i];
        }
        return text;
    }

    // Matches the whole path from a top-level object down, and gives -1 when no object has it.
    int findNode(std::string_view path) const {
        auto it = pathIndex_.find(std::string(path));
        return it == pathIndex_.end() ? -1 : it->second;
    }

    // Gives the component's index within the node, or -1; `node` must be a valid index. With a
    // type name, the first component of exactly that name is taken and the field's type is not
    // consulted.
    int findComponent(int node, const FieldType* type, std::string_view typeName) {
        const auto& components = plan_.nodes[size_t(node)].components;
        for (size_t i = 0; i < components.size(); ++i) {
            const ComponentType* candidate = components[i].type;
            if (!typeName.empty()) {
                if (candidate->name == typeName) return int(i);
                continue;
            }
            // Without a name, list order decides: a component that `accepts` approves wins over
            // one of the exact type placed after it.
            if (candidate->type == type->componentType) return int(i);
            if (type->accepts && type->accepts(sample(*candidate))) return int(i);
        }
        return -1;
    }

    // One unattached instance of a type, to ask whether it is a kind of another.
    const Component& sample(const ComponentType& type) {
        // Made at the first question and kept as long as the planner, so a type is created at most
        // once for this purpose.
        auto& slot = samples_[&type];
        if (!slot) slot = type.create();
        return *slot;
    }

    // The file name, layers, templates and errors are held by reference and must outlive the
    // planner.
    const std::string& file_;
    const Layers& layers_;
    TemplateSource& templates_;
    ContentErrors& errors_;
    TreePlan plan_;
    // Parallel to the plan's nodes: entry i is the path of node i.
    std::vector<std::string> paths_;
    std::unordered_map<std::string, int> pathIndex_;
    std::vector<PendingFields> pendingFields_;
    std::map<const ComponentType*, std::unique_ptr<Component>> samples_;
    const std::string empty_;
    // Levels above the object being added; raised only while a node's children are read.
    int depth_ = 0;
    bool overCeiling_ = false;
};

// Allows a single key at the top of the document. Unknown keys are each reported, and any of them
// stops planning before an object is read, as does a missing key.
bool checkTopLevel(const json& document, const char* key, const std::string& file,
                   ContentErrors& errors) {
    if (!document.is_object()) {
        errors.push_back({file, "", "",
                          std::string("wrong type: expected an object with \"") + key +
                              "\", found " + jsonKindName(document)});
        return false;
    }
    bool ok = true;
    for (const auto& [k, value] : document.items()) {
        if (k == key) continue;
        errors.push_back({file, "", k, "unknown key"});
        ok = false;
    }
    if (!document.contains(key)) {
        errors.push_back({file, "", key, "missing"});
        return false;
    }
    return ok;
}

}  // namespace

std::optional<TreePlan> planScene(const json& document, const std::string& file,
                                  const Layers& layers, TemplateSource& templates,
                                  ContentErrors& errors) {
    // The list may already hold problems from earlier work, so success is judged by whether it
    // grew, not by whether it is empty.
    const size_t before = errors.size();
    if (!checkTopLevel(document, "objects", file, errors)) return std::nullopt;
    const json& objects = document["objects"];
    if (!objects.is_array()) {
        errors.push_back(
            {file, "", "objects",
             std::string("wrong type: expected a list, found ") + jsonKindName(objects)});
        return std::nullopt;
    }
    Planner planner(file, layers, templates, errors);
    for (size_t i = 0; i < objects.size(); ++i)
        planner.addObject(objects[i], -1, "objects[" + std::to_string(i) + "]");
    planner.readFields();
    planner.checkRules();
    // Skipped once the scene has a problem: it will be refused anyway, and this step may plan many
    // more templates.
    if (errors.size() == before) planner.checkMadeTemplates();
    if (errors.size() != before) return std::nullopt;
    return planner.take();
}

// Templates named in fields are not planned here but by the scene that reaches them. A template
// may name itself in a field, and asking for its plan now would ask for the one still being made.
std::optional<TreePlan> planTemplate(const json& document, const std::string& file,
                                     const Layers& layers, TemplateSource& templates,
                                     ContentErrors& errors) {
    const size_t before = errors.size();
    if (!checkTopLevel(document, "object", file, errors)) return std::nullopt;
    const json& object = document["object"];
    if (!object.is_object()) {
        errors.push_back(
            {file, "", "object",
             std::string("wrong type: expected an object, found ") + jsonKindName(object)});
        return std::nullopt;
    }
    Planner planner(file, layers, templates, errors);
    planner.addObject(object, -1, "object");
    planner.readFields();
    planner.checkRules();
    if (errors.size() != before) return std::nullopt;
    return planner.take();
}

}  // namespace gl::content
