/*
 * Hands stored view state to fixed-function GL: the light record goes to light 0, and a material
 * is looked up by preset number, then set on both faces. SetMaterialPreset only fills a record,
 * while ApplyLight and ApplyMaterial issue GL calls and so need a current context beforehand.
 * MakeCurrent reports whether the helper's context could be made current.
 */
#include "libQorm/opengl/opengl_helper.h"

#include <GL/gl.h>

namespace qorm::opengl {

bool OpenGLHelper::MakeCurrent() const {
  return context != nullptr && context->MakeCurrent();
}

void OpenGLHelper::ApplyLight(const LightRecord& light) {
  // GL multiplies the position and the spot direction by the model-view matrix current at the
  // call, so that matrix must already be the one the light is meant for. A position whose fourth
  // part is 0, as in the default record, is a direction.
  glLightfv(GL_LIGHT0, GL_POSITION, light.position.data());
  glLightfv(GL_LIGHT0, GL_AMBIENT, light.ambient.data());
  glLightfv(GL_LIGHT0, GL_DIFFUSE, light.diffuse.data());
  glLightfv(GL_LIGHT0, GL_SPECULAR, light.specular.data());
  glLightfv(GL_LIGHT0, GL_SPOT_DIRECTION, light.spot_direction.data());
  glLightf(GL_LIGHT0, GL_SPOT_EXPONENT, light.spot_exponent);
  glLightf(GL_LIGHT0, GL_SPOT_CUTOFF, light.spot_cutoff);
  glLightf(GL_LIGHT0, GL_CONSTANT_ATTENUATION, light.constant_attenuation);
  glLightf(GL_LIGHT0, GL_LINEAR_ATTENUATION, light.linear_attenuation);
  glLightf(GL_LIGHT0, GL_QUADRATIC_ATTENUATION, light.quadratic_attenuation);
  glEnable(GL_LIGHT0);
}

namespace {

// Red, green and blue of ambient, diffuse and specular, and the shininess.
struct MaterialPreset {
  int number;
  std::array<float, 3> ambient;
  std::array<float, 3> diffuse;
  std::array<float, 3> specular;
  float shininess;
};

constexpr std::array<MaterialPreset, 3> kPresets = {{
    {1,
     {0.24725f, 0.1995f, 0.0745f},
     {0.75164f, 0.60648f, 0.22648f},
     {0.628281f, 0.555802f, 0.366065f},
     15.0f},
    {2,
     {0.19225f, 0.19225f, 0.19225f},
     {0.60754f, 0.60754f, 0.60754f},
     {0.808273f, 0.808273f, 0.808273f},
     10.0f},
    {5, {0.1f, 0.1f, 0.1f}, {0.4f, 0.4f, 0.4f}, {0.674597f, 0.674597f, 0.674597f}, 20.0f},
}};

// The numbers no owner uses: a neutral grey.
constexpr MaterialPreset kNeutralGrey = {
    0, {0.2f, 0.2f, 0.2f}, {0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}, 10.0f};

std::array<float, 4> WithAlpha(const std::array<float, 3>& rgb, float alpha) {
  return {rgb[0], rgb[1], rgb[2], alpha};
}

}  // namespace

void SetMaterialPreset(MaterialRecord& material, int preset, float alpha) {
  // The grey stands unless a number matches: preset 5 finds the third entry, while 3 has none and
  // stays grey.
  const MaterialPreset* found = &kNeutralGrey;
  for (const MaterialPreset& p : kPresets) {
    if (p.number == preset) found = &p;
  }
  material.ambient = WithAlpha(found->ambient, alpha);
  material.diffuse = WithAlpha(found->diffuse, alpha);
  material.specular = WithAlpha(found->specular, alpha);
  material.shininess = found->shininess;
}

void ApplyMaterial(const MaterialRecord& material) {
  glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, material.ambient.data());
  glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, material.diffuse.data());
  glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, material.specular.data());
  glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, material.shininess);
}

}  // namespace qorm::opengl
