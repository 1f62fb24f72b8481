#include "libQorm/opengl/opengl_helper.h"

#include <GL/gl.h>

namespace qorm::opengl {

bool OpenGLHelper::MakeCurrent() const {
  return context != nullptr && context->MakeCurrent();
}

void OpenGLHelper::ApplyLight(const LightRecord& light) {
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

void SetMaterialPreset(MaterialRecord& material, int preset, float alpha) {
  const auto rgba = [alpha](float r, float g, float b) { return std::array<float, 4>{r, g, b, alpha}; };
  switch (preset) {
    case 1:
      material.ambient = rgba(0.24725f, 0.1995f, 0.0745f);
      material.diffuse = rgba(0.75164f, 0.60648f, 0.22648f);
      material.specular = rgba(0.628281f, 0.555802f, 0.366065f);
      material.shininess = 15.0f;
      break;
    case 2:
      material.ambient = rgba(0.19225f, 0.19225f, 0.19225f);
      material.diffuse = rgba(0.60754f, 0.60754f, 0.60754f);
      material.specular = rgba(0.808273f, 0.808273f, 0.808273f);
      material.shininess = 10.0f;
      break;
    case 5:
      material.ambient = rgba(0.1f, 0.1f, 0.1f);
      material.diffuse = rgba(0.4f, 0.4f, 0.4f);
      material.specular = rgba(0.674597f, 0.674597f, 0.674597f);
      material.shininess = 20.0f;
      break;
    default:
      material.ambient = rgba(0.2f, 0.2f, 0.2f);
      material.diffuse = rgba(0.5f, 0.5f, 0.5f);
      material.specular = rgba(0.5f, 0.5f, 0.5f);
      material.shininess = 10.0f;
      break;
  }
}

void ApplyMaterial(const MaterialRecord& material) {
  glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, material.ambient.data());
  glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, material.diffuse.data());
  glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, material.specular.data());
  glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, material.shininess);
}

}  // namespace qorm::opengl
