// The choice of model reader for a file by its extension: STL, `.model` and `.extrude`.
#pragma once

#include <filesystem>

#include "Lumivane/scene/model_object.h"
#include "Lumivane/scene/viewer_settings.h"

namespace lumivane {

enum class ModelImportResult {
  kRead,      // the model was read (and, for `.model`, tessellated)
  kFailed,    // the reader or the tessellation failed; the model holds no mesh
  kNoReader,  // no model reader for this extension
};

// Reads `file` into `model` by its extension (ignoring case): ".stl" through
// ModelObject::ReadSTL (stored normals kept), ".model" through ReadModelFile followed by
// the tessellation at the settings' modelling tolerance, ".extrude" through
// ReadExtrudeFile, after which the model has the extrusion type.
ModelImportResult ImportModelByExtension(const std::filesystem::path& file,
                                         const ViewerSettings& settings, ModelObject& model);

}  // namespace lumivane
