#include "Lumivane/scene/formats/model_import.h"

#include "Lumivane/scene/model_tessellation.h"
#include "libQorm/filesystem/path.h"
#include "libQorm/filesystem/path_text.h"
#include "libQorm/string/string_helpers.h"

namespace lumivane {

ModelImportResult ImportModelByExtension(const std::filesystem::path& file,
                                         const ViewerSettings& settings, ModelObject& model) {
  const std::wstring extension =
      qorm::string::ToLower(qorm::filesystem::PathToWide(file.extension()));
  int result = 1;
  if (extension == L".stl") {
    result = model.ReadSTL(file, false);
  } else if (extension == L".model") {
    result = model.ReadModelFile(file);
    if (result == 0) {
      model.filePath = file;
      result = BuildParametricModelFacets(model, settings) ? 0 : 1;
    }
  } else if (extension == L".extrude") {
    result = model.ReadExtrudeFile(file);
    // The file holds no type; without it the next save would write the model as a plain
    // mesh and lose its outlines.
    if (result == 0) model.type = kModelExtrusion;
  } else {
    return ModelImportResult::kNoReader;
  }
  return result == 0 ? ModelImportResult::kRead : ModelImportResult::kFailed;
}

}  // namespace lumivane
