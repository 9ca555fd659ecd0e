#include "platform/render/register_render_types.h"

#include "platform/core/component_types.h"
#include "platform/render/camera.h"
#include "platform/render/virtual_camera.h"

namespace gl {

void registerRenderTypes() {
    auto& types = ComponentTypes::instance();
    types.define<Camera>("Camera")
        .property<bool>("orthographic", &Camera::orthographic, &Camera::setOrthographic)
        .property<float>("orthographicSize", &Camera::orthographicSize,
                         &Camera::setOrthographicSize)
        .property<float>("fieldOfView", &Camera::fieldOfView, &Camera::setFieldOfView)
        .property<LayerMask>("cullingMask", &Camera::cullingMask, &Camera::setCullingMask)
        .property<Color>("backgroundColor", &Camera::backgroundColor, &Camera::setBackgroundColor)
        .property<float>("depth", &Camera::depth, &Camera::setDepth);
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
}

}  // namespace gl
