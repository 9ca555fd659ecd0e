/*
 * Makes live objects from a plan in two passes inside one scene batch. The first pass creates the
 * objects and attaches their components, noting each pointer in Built under its plan index; the
 * second writes the field values. A link can thus point to a node further down the file.
 * applyValue writes one value to a raw address and calls itself for list elements and record
 * members. Links are used as indexes without a range check, so the plan must come from a planner
 * run that found no errors.
 */
#include "platform/content/internal/tree_builder.h"

#include "platform/core/component.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"

namespace gl::content {

namespace {

// Translates plan indexes into live pointers for the length of one build. It owns nothing:
// attach() has taken over each component by the time its pointer is stored.
struct Built {
    std::vector<SceneObject*> objects;                // by node
    std::vector<std::vector<Component*>> components;  // by node, then component
};

// `type.kind` picks both the cast of `storage` and the alternative read from the variant, so the
// two must agree with the member's real type. A mismatched alternative makes std::get throw; a
// mismatched address goes unnoticed.
void applyValue(const FieldType& type, void* storage, const FieldValue& value, const Built& built) {
    const auto& v = value.value;
    switch (type.kind) {
        case FieldKind::Int:
            *static_cast<int*>(storage) = std::get<int>(v);
            break;
        case FieldKind::Float:
            *static_cast<float*>(storage) = std::get<float>(v);
            break;
        case FieldKind::Double:
            *static_cast<double*>(storage) = std::get<double>(v);
            break;
        case FieldKind::Bool:
            *static_cast<bool*>(storage) = std::get<bool>(v);
            break;
        case FieldKind::String:
            *static_cast<std::string*>(storage) = std::get<std::string>(v);
            break;
        case FieldKind::Vec2:
            *static_cast<Vec2*>(storage) = Vec2(std::get<Vec4>(v));
            break;
        case FieldKind::Vec3:
            *static_cast<Vec3*>(storage) = Vec3(std::get<Vec4>(v));
            break;
        case FieldKind::Vec4:
            *static_cast<Vec4*>(storage) = std::get<Vec4>(v);
            break;
        case FieldKind::Quat:
            *static_cast<Quat*>(storage) = std::get<Quat>(v);
            break;
        case FieldKind::Color:
            *static_cast<Color*>(storage) = std::get<Color>(v);
            break;
        // The member's own enum type is not known here, so the write goes through the function its
        // FieldType carries.
        case FieldKind::Enum:
            type.setEnum(storage, std::get<int>(v));
            break;
        case FieldKind::LayerMask:
            *static_cast<uint32_t*>(storage) = std::get<uint32_t>(v);
            break;
        // -1 gives an empty reference; another number is an index into the objects of the first
        // pass.
        case FieldKind::ObjectRef: {
            const int node = std::get<NodeLink>(v).node;
            *static_cast<Ref<SceneObject>*>(storage) =
                node < 0 ? Ref<SceneObject>() : Ref<SceneObject>(built.objects[size_t(node)]);
            break;
        }
        // Needs both numbers: {3, 1} is the second component of node 3. An unset link hands null
        // to the setter.
        case FieldKind::ComponentRef: {
            const ComponentLink link = std::get<ComponentLink>(v);
            type.setComponent(storage,
                              link.node < 0
                                  ? nullptr
                                  : built.components[size_t(link.node)][size_t(link.component)]);
            break;
        }
        case FieldKind::Template:
            *static_cast<TemplateRef*>(storage) = std::get<TemplateRef>(v);
            break;
        case FieldKind::Event: {
            // Built apart and then moved in, so the calls replace what the member held instead of
            // adding to it. Each call must name a real node, as there is no -1 case here.
            ContentEvent event;
            for (const EventCallPlan& call : std::get<EventPlan>(v))
                event.add({Ref<SceneObject>(built.objects[size_t(call.node)]), call.component,
                           call.operation, call.argument});
            *static_cast<ContentEvent*>(storage) = std::move(event);
            break;
        }
        case FieldKind::List: {
            const FieldList& items = std::get<FieldList>(v);
            type.listResize(storage, 0);  // no stale elements from the member's default
            type.listResize(storage, items.size());
            // The list has its final size by now, so the addresses from listAt are not disturbed
            // by growth while the elements are filled.
            for (size_t i = 0; i < items.size(); ++i)
                applyValue(*type.element, type.listAt(storage, i), items[i], built);
            break;
        }
        // Touches just the members the file named. `locate` finds each one inside this record,
        // which may itself be a list element or a member of another record.
        case FieldKind::Record: {
            const RecordValue& record = std::get<RecordValue>(v);
            for (size_t i = 0; i < record.fields.size(); ++i) {
                const RecordField& member = *record.fields[i];
                applyValue(member.type, member.locate(storage), record.values[i], built);
            }
            break;
        }
    }
}

}  // namespace

std::vector<SceneObject*> buildTree(Scene& scene, const TreePlan& plan, const Placement& where) {
    Built built;
    // Sized up front so that both tables can be filled and read by node index.
    built.objects.resize(plan.nodes.size());
    built.components.resize(plan.nodes.size());
    std::vector<SceneObject*> roots;

    scene.beginBatch();
    for (size_t i = 0; i < plan.nodes.size(); ++i) {
        const NodePlan& node = plan.nodes[i];
        // Parents come before their children in a plan, so the parent's slot is already filled.
        SceneObject* parent = node.parent < 0 ? where.parent : built.objects[size_t(node.parent)];
        SceneObject& object = scene.createObject(node.name, parent);
        built.objects[i] = &object;
        object.setTag(node.tag);
        object.setLayer(node.layer);
        Transform& t = object.transform();
        t.setLocalPosition(node.position);
        t.setLocalEulerAngles(node.eulerDegrees);
        t.setLocalScale(node.scale);
        if (node.parent < 0) {
            roots.push_back(&object);
            // The world pose goes in after the parent and the local values, so it replaces the
            // root's planned position and rotation. The scale stays as planned.
            if (where.position) t.setPosition(*where.position);
            if (where.rotation) t.setRotation(*where.rotation);
        }
        if (!node.active) object.setActive(false);
        for (const ComponentPlan& c : node.components) {
            std::unique_ptr<Component> component = c.type->create();
            if (!c.enabled) component->setEnabled(false);
            // Pushed in plan order, so index k means the same component here, in the second pass
            // and in a ComponentLink.
            built.components[i].push_back(&object.attach(std::move(component)));
        }
    }
    for (size_t i = 0; i < plan.nodes.size(); ++i) {
        const auto& components = plan.nodes[i].components;
        for (size_t k = 0; k < components.size(); ++k) {
            Component& component = *built.components[i][k];
            for (const FieldSetting& setting : components[k].fields) {
                applyValue(setting.field->type, setting.field->locate(component), setting.value,
                           built);
                // Runs after the value has been written, once for each setting that has such a
                // function.
                if (setting.field->store) setting.field->store(component);
            }
        }
    }
    // The batch stays open over both passes; closing it between them would start components whose
    // fields still hold their defaults.
    scene.endBatch();
    return roots;
}

}  // namespace gl::content
