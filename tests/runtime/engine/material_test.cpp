/*
 * Pins down how shaders are looked up, how a material keeps floats and textures under integer
 * property ids, and what a copied material shares with its source. The ids come from
 * Shader::PropertyToID and go into the material's getters and setters. DestroyImmediate is then
 * used to see what a handle, a stored texture or a copy answers once its object is gone.
 */
#include <gtest/gtest.h>

#include "runtime/engine/material.h"
#include "runtime/engine/shader_globals.h"
#include "tests/runtime/engine/engine_fixture.h"

namespace {

using engine::Material;
using engine::Shader;

class MaterialTest : public enginetest::EngineTest {};

TEST_F(MaterialTest, ShadersAreFoundByNameAndPropertyIdsComeFromNames) {
    auto a = Shader::Find("Skeleton");
    EXPECT_EQ(a, Shader::Find("Skeleton"));
    EXPECT_NE(a, Shader::Find("Sprite"));
    EXPECT_EQ(a->Name(), "Skeleton");
    EXPECT_TRUE(Shader::Find("").IsNull());
    // Ids are the global values' ids, stable for the process, "_MainTex" among them.
    EXPECT_EQ(Shader::PropertyToID("_ClipPosition"), Shader::PropertyToID("_ClipPosition"));
    EXPECT_NE(Shader::PropertyToID("_ClipPosition"), Shader::PropertyToID("_ClipDistance"));
    EXPECT_EQ(Material::MainTexId(), engine::ShaderGlobals::PropertyId("_MainTex"));
    // A destroyed shader is made again on the next look-up.
    engine::Object::DestroyImmediate(a);
    auto again = Shader::Find("Skeleton");
    EXPECT_TRUE(again.Alive());
    // The old handle still stands for the destroyed shader, so code that keeps a shader handle has
    // to look it up again to get the new one.
    EXPECT_NE(again, a);
}

TEST_F(MaterialTest, FloatsAndTexturesByIdWithTheMainTextureUnderItsName) {
    auto material = Material::Create(Shader::Find("Sprite"));
    const int clip = Shader::PropertyToID("_ClipPosition");
    EXPECT_FLOAT_EQ(material->GetFloat(clip), 0);
    // Reading an unset float gives 0 without an error and does not create the property.
    EXPECT_FALSE(material->HasProperty(clip));
    material->SetFloat(clip, 0.25f);
    EXPECT_FLOAT_EQ(material->GetFloat(clip), 0.25f);
    EXPECT_TRUE(material->HasProperty(clip));

    auto texture = engine::Object::Make<engine::Texture2D>(128, 64);
    material->SetMainTexture(texture);
    EXPECT_EQ(material->GetTexture(Shader::PropertyToID("_MainTex")), texture);
    // A destroyed texture reads as none.
    engine::Object::DestroyImmediate(texture);
    EXPECT_TRUE(material->MainTexture().IsNull());

    EXPECT_THROW(Material::Create(nullptr), engine::NullReferenceException);
    EXPECT_THROW(material->SetShader(nullptr), engine::NullReferenceException);
}

TEST_F(MaterialTest, CopiesKeepTheValuesAndGoTheirOwnWay) {
    auto source = Material::Create(Shader::Find("Skeleton"));
    source->SetName("Cooking");
    auto picture = engine::Object::Make<engine::Texture2D>(4, 4);
    source->SetMainTexture(picture);
    const int distance = Shader::PropertyToID("_ClipDistance");
    source->SetFloat(distance, 3);

    auto copy = Material::Copy(*source);
    EXPECT_NE(copy, source);
    EXPECT_EQ(copy->Name(), "Cooking");
    EXPECT_EQ(copy->GetShader(), source->GetShader());
    // The texture is shared, not duplicated: both materials refer to the same object until one is
    // given another.
    EXPECT_EQ(copy->MainTexture(), picture);
    EXPECT_FLOAT_EQ(copy->GetFloat(distance), 3);

    auto dish = engine::Object::Make<engine::Texture2D>(2, 2);
    copy->SetMainTexture(dish);
    copy->SetFloat(distance, 7);
    EXPECT_EQ(source->MainTexture(), picture);
    EXPECT_FLOAT_EQ(source->GetFloat(distance), 3);

    // Destroying the copy leaves the source and the textures alone; the copy then refuses use.
    engine::Object::DestroyImmediate(copy);
    EXPECT_TRUE(source.Alive());
    EXPECT_TRUE(dish.Alive());
    EXPECT_THROW(copy->SetFloat(distance, 1), engine::ObjectDestroyedException);
    // Get() still reaches the destroyed object, so the refusal has to come from Copy checking its
    // source.
    EXPECT_THROW(Material::Copy(*copy.Get()), engine::ObjectDestroyedException);
}

}  // namespace
