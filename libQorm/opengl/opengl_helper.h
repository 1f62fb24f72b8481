// The OpenGL view state of the tool previews: the rendering context with the camera, the light
// record the views apply, and the guard that makes a view's context current again.
#pragma once

#include <array>
#include <vector>

#include "libQorm/opengl/preview_camera.h"

namespace qorm::opengl {

// A rendering context bound to its window; the window system layer makes it. Made current on
// that window's client area.
class RenderingContext {
 public:
  virtual ~RenderingContext() = default;
  // False when the context cannot be made current (window not shown, context lost).
  virtual bool MakeCurrent() = 0;
};

// Light 0: five groups of four floats, then the spot exponent, the spot cut-off and the
// constant, linear and quadratic attenuation.
struct LightRecord {
  std::array<float, 4> position{0.0f, 0.0f, 1.0f, 0.0f};
  std::array<float, 4> ambient{0.0f, 0.0f, 0.0f, 1.0f};
  std::array<float, 4> diffuse{1.0f, 1.0f, 1.0f, 1.0f};
  std::array<float, 4> specular{1.0f, 1.0f, 1.0f, 1.0f};
  std::array<float, 4> spot_direction{0.0f, 0.0f, -1.0f, 0.0f};
  float spot_exponent = 0.0f;
  float spot_cutoff = 180.0f;
  float constant_attenuation = 1.0f;
  float linear_attenuation = 0.0f;
  float quadratic_attenuation = 0.0f;
};

// The camera (PreviewCamera) with the rendering context it draws through. The view that made
// the context owns it; the helper only names it (null while there is none).
class OpenGLHelper : public PreviewCamera {
 public:
  // A view remembered by the viewer (the previews keep none).
  struct SavedView {
    double zoom = 1.0;
    math::Point3 centre{0.0, 0.0, 0.0};
    Eigen::Matrix4d rotation = Eigen::Matrix4d::Identity();
  };

  RenderingContext* context = nullptr;
  std::vector<SavedView> saved_views;

  OpenGLHelper() = default;
  OpenGLHelper(const OpenGLHelper&) = default;
  OpenGLHelper& operator=(const OpenGLHelper&) = default;
  virtual ~OpenGLHelper() = default;

  // Makes the context current on its window; false without a context or when that fails.
  bool MakeCurrent() const;
  // Sets light 0 from `light` and enables it, in the current context.
  static void ApplyLight(const LightRecord& light);
};

// Makes the helper's context current again when it goes out of scope: an owner keeps one
// around a nested dialog whose own preview makes its context current.
class OpenGLContextSaver {
 public:
  explicit OpenGLContextSaver(const OpenGLHelper* helper) : helper_(helper) {}
  ~OpenGLContextSaver() {
    if (helper_ != nullptr) helper_->MakeCurrent();
  }
  OpenGLContextSaver(const OpenGLContextSaver&) = delete;
  OpenGLContextSaver& operator=(const OpenGLContextSaver&) = delete;

 private:
  const OpenGLHelper* helper_;
};

// A material: ambient, diffuse and specular RGBA and the shininess.
struct MaterialRecord {
  std::array<float, 4> ambient{};
  std::array<float, 4> diffuse{};
  std::array<float, 4> specular{};
  float shininess = 0.0f;
};

// Fills `material` from preset 1 (gold), 2 (silver), 5 (dark grey); any other number gives a
// neutral grey. `alpha` is the fourth part of ambient, diffuse and specular.
void SetMaterialPreset(MaterialRecord& material, int preset, float alpha);
// Sets `material` on front and back faces in the current context.
void ApplyMaterial(const MaterialRecord& material);

}  // namespace qorm::opengl
