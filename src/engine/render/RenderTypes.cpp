/*
 * Tells the registry which render enums and components exist and which of their fields can be
 * reached by name. Scene loading finds components and fields through these strings, so they are
 * part of the scene format: renaming one here breaks the scenes that use it, while renaming only
 * the C++ member does not. A member left out cannot be set from a scene.
 */
#include "engine/render/RenderTypes.h"

#include "engine/reflect/Registry.h"
#include "engine/render/Camera.h"
#include "engine/render/GoalMarker.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/RockMesh.h"

namespace gw {

void RegisterRenderTypes(Registry& r) {
  // The texts are matched to enum values one by one, so a new enumerator needs its own line here
  // before a scene can name it.
  r.Enum<PrimitiveMesh>("PrimitiveMesh", {{"Box", PrimitiveMesh::Box},
                                          {"Sphere", PrimitiveMesh::Sphere},
                                          {"Cylinder", PrimitiveMesh::Cylinder},
                                          {"Capsule", PrimitiveMesh::Capsule},
                                          {"Plane", PrimitiveMesh::Plane},
                                          {"Quad", PrimitiveMesh::Quad}});
  r.Enum<CameraClearFlags>("CameraClearFlags", {{"Skybox", CameraClearFlags::Skybox},
                                                {"SolidColor", CameraClearFlags::SolidColor},
                                                {"Depth", CameraClearFlags::Depth},
                                                {"Nothing", CameraClearFlags::Nothing}});
  r.Enum<LightType>("LightType", {{"Directional", LightType::Directional},
                                  {"Point", LightType::Point},
                                  {"Spot", LightType::Spot}});

  // No fields: the mesh lives in a private pointer and comes from code, such as RockMesh.
  r.Class<MeshFilter>("MeshFilter");
  // The first entry is the one SharedMaterial returns and GetMaterial swaps for an instance.
  r.Class<Renderer>("Renderer").Field("materials", &Renderer::materials);
  // Renderer is named as the base, and `materials` is listed there rather than again here.
  r.Class<MeshRenderer, Renderer>("MeshRenderer")
      .Field("primitive", &MeshRenderer::primitive)
      .Field("castShadows", &MeshRenderer::castShadows);
  r.Class<Camera>("Camera")
      .Field("fieldOfView", &Camera::fieldOfView)
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .Field("farClipPlane", &Camera::farClipPlane)
      .Field("clearFlags", &Camera::clearFlags)
      .Field("backgroundColor", &Camera::backgroundColor)
      .Field("depth", &Camera::depth);
  r.Class<Light>("Light")
      .Field("type", &Light::type)
      .Field("color", &Light::color)
      .Field("intensity", &Light::intensity)
      .Field("range", &Light::range);
  r.Class<Skybox>("Skybox").Field("material", &Skybox::material);
  r.Class<GoalMarker>("GoalMarker")
      .Field("targets", &GoalMarker::targets)
      .Field("height", &GoalMarker::height)
      .Field("bob", &GoalMarker::bob)
      .Field("turnSpeed", &GoalMarker::turnSpeed);
  // Read in Awake, so a later change does not reshape the rock by itself.
  r.Class<RockMesh>("RockMesh")
      .Field("seed", &RockMesh::seed)
      .Field("roughness", &RockMesh::roughness)
      .Field("flatBottom", &RockMesh::flatBottom)
      .Field("size", &RockMesh::size)
      .Field("centre", &RockMesh::centre);
  // `seed` and `burst` are read only in OnEnable and wait for the next switch-on. `lifetime` and
  // `speed` are fixed into a particle when it is sent, while sizes, colours, gravity and drag also
  // act on particles already flying.
  r.Class<ParticleEmitter>("ParticleEmitter")
      .Field("emitting", &ParticleEmitter::emitting)
      .Field("rate", &ParticleEmitter::rate)
      .Field("burst", &ParticleEmitter::burst)
      .Field("lifetime", &ParticleEmitter::lifetime)
      .Field("speed", &ParticleEmitter::speed)
      .Field("direction", &ParticleEmitter::direction)
      .Field("spread", &ParticleEmitter::spread)
      .Field("area", &ParticleEmitter::area)
      .Field("gravity", &ParticleEmitter::gravity)
      .Field("drag", &ParticleEmitter::drag)
      .Field("startSize", &ParticleEmitter::startSize)
      .Field("endSize", &ParticleEmitter::endSize)
      .Field("startColor", &ParticleEmitter::startColor)
      .Field("endColor", &ParticleEmitter::endColor)
      .Field("maxParticles", &ParticleEmitter::maxParticles)
      .Field("seed", &ParticleEmitter::seed);
}

}  // namespace gw
