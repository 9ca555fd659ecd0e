/*
 * Ties the names used in content files to engine components: each define call opens a type under
 * its text name, and the chained calls attach a getter and setter pair, a data member or a
 * callable operation. The helpers write to the one ComponentTypes instance and keep nothing else.
 * registerPlatformTypes runs them in turn, then calls the audio and animation registrations. The
 * strings are the contract with content, so changing one breaks files that use it, while renaming
 * a C++ method does not.
 */
#include "app/register_platform_types.h"

#include "app/content_components.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component_types.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/collider.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/mesh.h"
#include "platform/render/virtual_camera.h"
#include "platform/tween/ease.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace gl::app {

namespace {

// Installs a two-way translation under the key kEaseLookup, text to number and number to text. The
// lookup deals in plain int, so Ease is cast on the way in and on the way out.
void registerEaseNames() {
    ComponentTypes::instance().setEnumLookup(
        std::string(kEaseLookup),
        {[](std::string_view name) -> std::optional<int> {
             // An unknown name gives an empty optional, not a default curve, so the caller can
             // tell a misspelling from a valid ease whose number happens to be 0.
             const std::optional<Ease> e = easeFromName(name);
             return e ? std::optional<int>(int(*e)) : std::nullopt;
         },
         [](int v) { return std::string(easeName(Ease(v))); }});
}

// Adds the two fields that the three collider shapes share. The builder comes by reference, so the
// caller can go on adding the shape's own fields to it. T must offer isTrigger, setTrigger, center
// and setCenter.
template <class T>
void colliderProperties(ComponentTypes::Builder<T>& b) {
    // The template keyword is required because the type of b depends on T; without it the compiler
    // would read the < after property as a less-than sign.
    b.template property<bool>("isTrigger", &T::isTrigger, &T::setTrigger)
        .template property<Vec3>("center", &T::center, &T::setCenter);
}

// Registers the collider shapes, the rigid body and the navigation agent. Each collider's builder
// is held in a local variable so that colliderProperties can add the shared fields before the
// shape's own.
void registerPhysics() {
    auto& types = ComponentTypes::instance();
    auto box = types.define<BoxCollider>("BoxCollider");
    colliderProperties(box);
    box.property<Vec3>("size", &BoxCollider::size, &BoxCollider::setSize);
    auto sphere = types.define<SphereCollider>("SphereCollider");
    colliderProperties(sphere);
    sphere.property<float>("radius", &SphereCollider::radius, &SphereCollider::setRadius);
    auto capsule = types.define<CapsuleCollider>("CapsuleCollider");
    colliderProperties(capsule);
    capsule.property<float>("radius", &CapsuleCollider::radius, &CapsuleCollider::setRadius)
        .property<float>("height", &CapsuleCollider::height, &CapsuleCollider::setHeight);
    // Values go through the setters and not straight into members, so whatever a setter does
    // besides storing also happens for values that come from content.
    types.define<Rigidbody>("Rigidbody")
        .property<float>("mass", &Rigidbody::mass, &Rigidbody::setMass)
        .property<bool>("useGravity", &Rigidbody::useGravity, &Rigidbody::setUseGravity)
        .property<bool>("isKinematic", &Rigidbody::isKinematic, &Rigidbody::setKinematic)
        .property<float>("drag", &Rigidbody::drag, &Rigidbody::setDrag)
        .property<float>("angularDrag", &Rigidbody::angularDrag, &Rigidbody::setAngularDrag);
    types.define<NavMeshAgent>("NavMeshAgent")
        .property<float>("speed", &NavMeshAgent::speed, &NavMeshAgent::setSpeed)
        .property<float>("stoppingDistance", &NavMeshAgent::stoppingDistance,
                         &NavMeshAgent::setStoppingDistance);
}

void registerRender() {
    auto& types = ComponentTypes::instance();
    types.define<Camera>("Camera")
        .property<bool>("orthographic", &Camera::orthographic, &Camera::setOrthographic)
        .property<float>("orthographicSize", &Camera::orthographicSize,
                         &Camera::setOrthographicSize)
        .property<float>("fieldOfView", &Camera::fieldOfView, &Camera::setFieldOfView)
        .property<LayerMask>("cullingMask", &Camera::cullingMask, &Camera::setCullingMask)
        .property<Color>("backgroundColor", &Camera::backgroundColor, &Camera::setBackgroundColor)
        .property<float>("depth", &Camera::depth, &Camera::setDepth);
    // follow and lookAt point at other scene objects through Ref, unlike the plain values around
    // them. orthographicSize and fieldOfView are also names on Camera; fields belong to their
    // type, so the two sets do not clash.
    types.define<VirtualCamera>("VirtualCamera")
        .property<Ref<SceneObject>>("follow", &VirtualCamera::follow, &VirtualCamera::setFollow)
        .property<Ref<SceneObject>>("lookAt", &VirtualCamera::lookAt, &VirtualCamera::setLookAt)
        .property<Vec3>("followOffset", &VirtualCamera::followOffset,
                        &VirtualCamera::setFollowOffset)
        .property<float>("damping", &VirtualCamera::damping, &VirtualCamera::setDamping)
        .property<float>("orthographicSize", &VirtualCamera::orthographicSize,
                         &VirtualCamera::setOrthographicSize)
        .property<float>("fieldOfView", &VirtualCamera::fieldOfView, &VirtualCamera::setFieldOfView)
        .property<int>("priority", &VirtualCamera::priority, &VirtualCamera::setPriority);
    // These are data members, so field takes a member pointer and no setter is involved. The
    // primitive has its own name table, which turns "sphere" into int(Primitive::Sphere); a new
    // Primitive value needs a row here before content can name it.
    types.define<PrimitiveMesh>("PrimitiveMesh")
        .field("primitive", &PrimitiveMesh::primitive,
               {{"box", int(Primitive::Box)}, {"sphere", int(Primitive::Sphere)},
                {"capsule", int(Primitive::Capsule)}, {"cylinder", int(Primitive::Cylinder)},
                {"cone", int(Primitive::Cone)}, {"plane", int(Primitive::Plane)},
                {"quad", int(Primitive::Quad)}})
        .field("color", &PrimitiveMesh::color)
        .field("castsContactShadow", &PrimitiveMesh::castsContactShadow);
}

void registerUi() {
    auto& types = ComponentTypes::instance();
    types.define<Canvas>("Canvas")
        .property<Vec2>("referenceResolution", &Canvas::referenceResolution,
                        &Canvas::setReferenceResolution)
        .property<float>("matchWidthOrHeight", &Canvas::matchWidthOrHeight,
                         &Canvas::setMatchWidthOrHeight)
        .property<int>("sortOrder", &Canvas::sortOrder, &Canvas::setSortOrder);
    types.define<RectTransform>("RectTransform")
        .property<Vec2>("anchorMin", &RectTransform::anchorMin, &RectTransform::setAnchorMin)
        .property<Vec2>("anchorMax", &RectTransform::anchorMax, &RectTransform::setAnchorMax)
        .property<Vec2>("pivot", &RectTransform::pivot, &RectTransform::setPivot)
        .property<Vec2>("sizeDelta", &RectTransform::sizeDelta, &RectTransform::setSizeDelta)
        .property<Vec2>("anchoredPosition", &RectTransform::anchoredPosition,
                        &RectTransform::setAnchoredPosition);
    // setText is registered twice: as the setter of the text property, for a value in a file, and
    // as the operation SetText, to be invoked by name. A change to that method affects both
    // routes.
    types.define<Text>("Text")
        .property<std::string>("text", &Text::text, &Text::setText)
        .property<float>("fontSize", &Text::fontSize, &Text::setFontSize)
        .property<Color>("color", &Text::color, &Text::setColor)
        .property<bool>("raycastTarget", &Text::raycastTarget, &Text::setRaycastTarget)
        .operation("SetText", &Text::setText);
    // The name tables here map to the enum values themselves, with no int cast as in
    // PrimitiveMesh. fillMethod and fillAmount are registered whatever the type is, so a Simple
    // image can carry them too.
    types.define<Image>("Image")
        .property<Color>("color", &Image::color, &Image::setColor)
        .property<bool>("raycastTarget", &Image::raycastTarget, &Image::setRaycastTarget)
        .property<bool>("preserveAspect", &Image::preserveAspect, &Image::setPreserveAspect)
        .property<ImageType>("type", &Image::type, &Image::setType,
                             {{"Simple", ImageType::Simple}, {"Filled", ImageType::Filled}})
        .property<FillMethod>("fillMethod", &Image::fillMethod, &Image::setFillMethod,
                              {{"Horizontal", FillMethod::Horizontal},
                               {"Vertical", FillMethod::Vertical},
                               {"Radial360", FillMethod::Radial360}})
        .property<float>("fillAmount", &Image::fillAmount, &Image::setFillAmount);
    types.define<Button>("Button").property<bool>("interactable", &Button::interactable,
                                                  &Button::setInteractable);
    types.define<SpriteByName>("SpriteByName").field("sprite", &SpriteByName::sprite);
    // This type has operations and no fields: content can name Show and Hide but has no value to
    // set.
    types.define<ActiveSwitch>("ActiveSwitch")
        .operation("Show", &ActiveSwitch::Show)
        .operation("Hide", &ActiveSwitch::Hide);
    types.define<ButtonClick>("ButtonClick")
        .field("onClick", &ButtonClick::onClick)
        .field("clicks", &ButtonClick::clicks);
}

}  // namespace

void registerPlatformTypes() {
    // The ease names go in before the component types, so the lookup is already there for whatever
    // is registered after it.
    registerEaseNames();
    registerPhysics();
    registerRender();
    registerUi();
    registerAudioComponentTypes();
    registerAnimComponentTypes();
}

}  // namespace gl::app
