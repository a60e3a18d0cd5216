/*
 * Registers the engine's component types under the names that authored data uses for them. Each
 * statement builds a table for one type and chains Field calls, which pair a field name with the
 * member that takes its value. Renderers start from a shared table and add their own fields to it.
 * Types registered without a Field call have a name here but no authored fields.
 */
#include "runtime/engine/audio_listener.h"
#include "runtime/engine/audio_source.h"
#include "runtime/engine/authored_data.h"
#include "runtime/engine/camera.h"
#include "runtime/engine/collider_2d.h"
#include "runtime/engine/legacy_animation.h"
#include "runtime/engine/mesh_renderer.h"
#include "runtime/engine/particle_system.h"
#include "runtime/engine/sprite_renderer.h"
#include "runtime/engine/text_mesh.h"

namespace engine::authored {

namespace {

// The fields every renderer shares.
template <class T>
AuthoredData::ComponentTable<T> rendererTable(std::string name) {
    // T should derive from Renderer, because the member pointers below belong to Renderer and not
    // to T.
    auto table = AuthoredData::Component<T>(std::move(name));
    table.Field("SortingLayer", &Renderer::SetSortingLayerName)
        .Field("SortingOrder", &Renderer::SetSortingOrder)
        .Field("Materials", &Renderer::SetSharedMaterials);
    // Returned by value so that the caller can go on chaining the fields of its own type.
    return table;
}

}  // namespace

// The strings are the keys of the authored data, so renaming a setter is harmless to it but
// changing a string is not. For the mask in the example, -33 is ~32: bit 5 is clear, so
// DrawsLayer(5) is false and other layers from 0 to 31 pass.
void RegisterEngineComponentClasses() {
    // A scene's own camera; "CullingMask" is the bit mask of the layers it draws (-33: all but "UI").
    AuthoredData::Component<Camera>("Camera")
        .Field("Orthographic", &Camera::SetOrthographic)
        .Field("OrthographicSize", &Camera::SetOrthographicSize)
        .Field("FieldOfView", &Camera::SetFieldOfView)
        .Field("BackgroundColor", &Camera::SetBackgroundColor)
        .Field("Depth", &Camera::SetDepth)
        .Field("CullingMask", &Camera::SetCullingMask);
    // Ends up with five fields: the three shared ones and these two.
    rendererTable<SpriteRenderer>("SpriteRenderer")
        .Field("Sprite", &SpriteRenderer::SetSprite)
        .Field("Color", &SpriteRenderer::SetColor);
    AuthoredData::Component<MeshFilter>("MeshFilter");
    rendererTable<MeshRenderer>("MeshRenderer");
    // "Clip" sets the default clip alone, while "Clips" goes to a separate setter.
    AuthoredData::Component<LegacyAnimation>("LegacyAnimation")
        .Field("Clip", &LegacyAnimation::SetDefaultClip)
        .Field("Clips", &LegacyAnimation::SetClips);
    AuthoredData::Component<AudioSource>("AudioSource")
        .Field("Clip", &AudioSource::SetClip)
        .Field("Loop", &AudioSource::SetLoop);
    AuthoredData::Component<AudioListener>("AudioListener");
    // A plain struct, so it is registered through Struct and not as a component.
    AuthoredData::Struct<ParticleBurst>("ParticleBurst").Field("Time", &ParticleBurst::Time).Field("Count", &ParticleBurst::Count);
    AuthoredData::Component<ParticleSystem>("ParticleSystem")
        .Field("Duration", &ParticleSystem::Duration)
        .Field("Looping", &ParticleSystem::Looping)
        .Field("StartDelay", &ParticleSystem::StartDelay)
        .Field("StartLifetime", &ParticleSystem::StartLifetime)
        .Field("EmissionRate", &ParticleSystem::EmissionRate)
        .Field("Bursts", &ParticleSystem::Bursts)
        .Field("MaxParticles", &ParticleSystem::MaxParticles)
        .Field("PlayOnAwake", &ParticleSystem::PlayOnAwake)
        .Field("StopAction", &ParticleSystem::StopAction);
    AuthoredData::Component<BoxCollider2D>("BoxCollider2D")
        .Field("Offset", &BoxCollider2D::SetOffset)
        .Field("Size", &BoxCollider2D::SetSize);
    AuthoredData::Component<CircleCollider2D>("CircleCollider2D")
        .Field("Offset", &CircleCollider2D::SetOffset)
        .Field("Radius", &CircleCollider2D::SetRadius);
    // Does not go through rendererTable, so no sorting or material fields are registered for it
    // here.
    AuthoredData::Component<TextMesh>("TextMesh")
        .Field("Text", &TextMesh::SetText)
        .Field("Font", &TextMesh::SetFont)
        .Field("FontSize", &TextMesh::SetFontSize)
        .Field("CharacterSize", &TextMesh::SetCharacterSize)
        .Field("LineSpacing", &TextMesh::SetLineSpacing)
        .Field("Anchor", &TextMesh::SetAnchor)
        .Field("Alignment", &TextMesh::SetAlignment)
        .Field("Color", &TextMesh::SetColor);
}

}  // namespace engine::authored
