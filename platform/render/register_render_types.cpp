#include "platform/render/register_render_types.h"

#include "platform/core/component_types.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/particle_system.h"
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
        .property<float>("depth", &Camera::depth, &Camera::setDepth)
        .property<CameraClear>("clearFlags", &Camera::clearFlags, &Camera::setClearFlags,
                               {{"SolidColor", CameraClear::SolidColor},
                                {"DepthOnly", CameraClear::DepthOnly},
                                {"Nothing", CameraClear::Nothing}});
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

    types.define<LineRenderer>("LineRenderer")
        .property<bool>("useWorldSpace", &LineRenderer::useWorldSpace,
                        &LineRenderer::setUseWorldSpace)
        .property<float>("width", &LineRenderer::width, &LineRenderer::setWidth)
        .property<Color>("color", &LineRenderer::color, &LineRenderer::setColor)
        .property<LineTexture>("texture", &LineRenderer::texture, &LineRenderer::setTexture,
                               {{"Solid", LineTexture::Solid}, {"Dashed", LineTexture::Dashed}})
        .property<float>("dashLength", &LineRenderer::dashLength, &LineRenderer::setDashLength);

    types.defineRecord<ParticleBurst>("ParticleBurst")
        .field("time", &ParticleBurst::time)
        .field("count", &ParticleBurst::count);
    types.defineRecord<ParticleSettings>("ParticleSettings")
        .field("duration", &ParticleSettings::duration)
        .field("looping", &ParticleSettings::looping)
        .field("playOnAwake", &ParticleSettings::playOnAwake)
        .field("startColor", &ParticleSettings::startColor)
        .field("startSize", &ParticleSettings::startSize)
        .field("startSpeed", &ParticleSettings::startSpeed)
        .field("startLifetime", &ParticleSettings::startLifetime)
        .field("gravity", &ParticleSettings::gravity)
        .field("rateOverTime", &ParticleSettings::rateOverTime)
        .field("coneAngle", &ParticleSettings::coneAngle)
        .field("fadeOut", &ParticleSettings::fadeOut)
        .field("maxParticles", &ParticleSettings::maxParticles)
        .field("bursts", &ParticleSettings::bursts);
    using SettingsOf = const ParticleSettings& (ParticleSystem::*)() const;
    types.define<ParticleSystem>("ParticleSystem")
        .property<ParticleSettings>("settings", static_cast<SettingsOf>(&ParticleSystem::settings),
                                    &ParticleSystem::setSettings);
}

}  // namespace gl
