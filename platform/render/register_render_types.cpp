/*
 * Describes the render components to the shared ComponentTypes registry, pairing each text name
 * with the accessors or data member behind it. Components with getters and setters use property,
 * so a write passes through the setter, while plain structs are described as records whose fields
 * point straight at their members. Two of those records, ParticleSettings and Lighting, then serve
 * as the value of a single entry on their component. A range belongs to the entry just before it,
 * so the two must be moved together.
 */
#include "platform/render/register_render_types.h"

#include "platform/core/component_types.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/scene_lighting.h"
#include "platform/render/virtual_camera.h"

namespace gl {

void registerRenderTypes() {
    auto& types = ComponentTypes::instance();
    // The lower bound on orthographicSize keeps the view from shrinking to no height; a size of 5
    // shows 10 scene units from bottom to top. The field of view stops short of 180 degrees, where
    // the tangent of its half, used by a perspective projection, has no finite value. clearFlags
    // is an enum, so its table gives the text name of each value listed.
    types.define<Camera>("Camera")
        .property<bool>("orthographic", &Camera::orthographic, &Camera::setOrthographic)
        .property<float>("orthographicSize", &Camera::orthographicSize,
                         &Camera::setOrthographicSize)
        .range(0.01, 10000)  // half the view height, scene units
        .property<float>("fieldOfView", &Camera::fieldOfView, &Camera::setFieldOfView)
        .range(1, 179)  // degrees
        .property<LayerMask>("cullingMask", &Camera::cullingMask, &Camera::setCullingMask)
        .property<Color>("backgroundColor", &Camera::backgroundColor, &Camera::setBackgroundColor)
        .property<float>("depth", &Camera::depth, &Camera::setDepth)
        .range(-1000, 1000)  // draw order
        .property<CameraClear>("clearFlags", &Camera::clearFlags, &Camera::setClearFlags,
                               {{"SolidColor", CameraClear::SolidColor},
                                {"DepthOnly", CameraClear::DepthOnly},
                                {"Nothing", CameraClear::Nothing}});
    // orthographicSize and fieldOfView have the same ranges as on Camera, which this component
    // drives; change them in both places, or one could be given a view the other's range excludes.
    // follow and lookAt are references to scene objects and so have no range.
    types.define<VirtualCamera>("VirtualCamera")
        .property<Ref<SceneObject>>("follow", &VirtualCamera::follow, &VirtualCamera::setFollow)
        .property<Ref<SceneObject>>("lookAt", &VirtualCamera::lookAt, &VirtualCamera::setLookAt)
        .property<Vec3>("followOffset", &VirtualCamera::followOffset,
                        &VirtualCamera::setFollowOffset)
        .range(-10000, 10000)  // scene units
        .property<float>("damping", &VirtualCamera::damping, &VirtualCamera::setDamping)
        .range(0, 60)  // seconds
        .property<float>("orthographicSize", &VirtualCamera::orthographicSize,
                         &VirtualCamera::setOrthographicSize)
        .range(0.01, 10000)  // half the view height, scene units
        .property<float>("fieldOfView", &VirtualCamera::fieldOfView, &VirtualCamera::setFieldOfView)
        .range(1, 179)  // degrees
        .property<int>("priority", &VirtualCamera::priority, &VirtualCamera::setPriority)
        .range(-1000, 1000);

    // A width of 0 is within range, but dashLength starts at 0.001 so that the repeat length stays
    // above zero. The two texture names are the text forms of the LineTexture values.
    types.define<LineRenderer>("LineRenderer")
        .property<bool>("useWorldSpace", &LineRenderer::useWorldSpace,
                        &LineRenderer::setUseWorldSpace)
        .property<float>("width", &LineRenderer::width, &LineRenderer::setWidth)
        .range(0, 100)  // scene units
        .property<Color>("color", &LineRenderer::color, &LineRenderer::setColor)
        .property<LineTexture>("texture", &LineRenderer::texture, &LineRenderer::setTexture,
                               {{"Solid", LineTexture::Solid}, {"Dashed", LineTexture::Dashed}})
        .property<float>("dashLength", &LineRenderer::dashLength, &LineRenderer::setDashLength)
        .range(0.001, 1000);  // scene units a dash repeat

    // Described ahead of ParticleSettings, whose bursts field is a list of these. The time limit
    // equals that of the cycle's duration, but a burst timed at or after the duration in use does
    // not fire, since the cycle is cut off there.
    types.defineRecord<ParticleBurst>("ParticleBurst")
        .field("time", &ParticleBurst::time)
        .range(0, 3600)  // seconds
        .field("count", &ParticleBurst::count)
        .range(0, 10000);  // particles
    // The ranges agree with the limits that ParticleSystem applies itself: simulate raises
    // duration to at least 0.001 and spawnOne clamps coneAngle to 0 to 180. A negative gravity
    // makes particles rise. maxParticles caps bursts and rate together: with the default of 1000,
    // a burst of 10000 into an empty system leaves 1000 alive. For the steady rate, the number
    // alive settles near rate times lifetime, so 100 per second living 3 seconds needs room for
    // about 300.
    types.defineRecord<ParticleSettings>("ParticleSettings")
        .field("duration", &ParticleSettings::duration)
        .range(0.001, 3600)  // seconds
        .field("looping", &ParticleSettings::looping)
        .field("playOnAwake", &ParticleSettings::playOnAwake)
        .field("startColor", &ParticleSettings::startColor)
        .field("startSize", &ParticleSettings::startSize)
        .range(0, 1000)  // scene units
        .field("startSpeed", &ParticleSettings::startSpeed)
        .range(0, 1000)  // scene units per second
        .field("startLifetime", &ParticleSettings::startLifetime)
        .range(0, 3600)  // seconds
        .field("gravity", &ParticleSettings::gravity)
        .range(-100, 100)  // multiples of 9.81 m/s^2
        .field("rateOverTime", &ParticleSettings::rateOverTime)
        .range(0, 10000)  // particles per second
        .field("coneAngle", &ParticleSettings::coneAngle)
        .range(0, 180)  // degrees
        .field("fadeOut", &ParticleSettings::fadeOut)
        .field("maxParticles", &ParticleSettings::maxParticles)
        .range(0, 10000)  // particles
        .field("bursts", &ParticleSettings::bursts);
    // Each numeric entry has a range and the colours have none. sunDirection may have any length
    // within its range because only its direction counts once normalised. The neutral grade is
    // exposure 1, contrast 0 and saturation 1.
    types.defineRecord<Lighting>("Lighting")
        .field("sunDirection", &Lighting::sunDirection)
        .range(-1, 1)  // the way the light travels; normalised on use
        .field("sunColor", &Lighting::sunColor)
        .field("sunIntensity", &Lighting::sunIntensity)
        .range(0, 4)
        .field("skyAmbient", &Lighting::skyAmbient)
        .field("groundAmbient", &Lighting::groundAmbient)
        .field("sunShadowStrength", &Lighting::sunShadowStrength)
        .range(0, 1)  // of the sunlight a shadow takes away
        .field("fogStart", &Lighting::fogStart)
        .range(0, 10000)  // scene units in front of the camera
        .field("fogEnd", &Lighting::fogEnd)
        .range(0, 10000)  // scene units in front of the camera
        .field("fogAmount", &Lighting::fogAmount)
        .range(0, 1)
        .field("exposure", &Lighting::exposure)
        .range(0, 4)
        .field("contrast", &Lighting::contrast)
        .range(-1, 1)
        .field("saturation", &Lighting::saturation)
        .range(0, 2)
        .field("groundHeight", &Lighting::groundHeight)
        .range(-10000, 10000)  // world y of the contact shadows
        .field("shadowStrength", &Lighting::shadowStrength)
        .range(0, 1);  // a contact shadow's darkness at its centre
    // lighting is a public member with no setter, hence field on a component here. RenderSystem
    // looks it up at each draw, so a changed value shows in the next frame drawn.
    types.define<SceneLighting>("SceneLighting").field("lighting", &SceneLighting::lighting);
    using SettingsOf = const ParticleSettings& (ParticleSystem::*)() const;
    // settings() is overloaded on const, so its bare address would be ambiguous; the cast to
    // SettingsOf picks the read-only one. A write goes through setSettings and replaces the whole
    // description, burst list included, while living particles and the position in the cycle stay
    // as they are.
    types.define<ParticleSystem>("ParticleSystem")
        .property<ParticleSettings>("settings", static_cast<SettingsOf>(&ParticleSystem::settings),
                                    &ParticleSystem::setSettings);
}

}  // namespace gl
