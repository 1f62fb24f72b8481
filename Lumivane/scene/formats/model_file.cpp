// The `.model` parameter text and the `.extrude` file (ASCII STL followed by outline blocks).
#include <cstring>
#include <fstream>
#include <variant>

#include "Lumivane/scene/model_object.h"
#include "Lumivane/scene/formats/scene_text.h"
#include "Lumivane/scene/formats/stl.h"
#include "libQorm/filesystem/atomic_file.h"
#include "libQorm/filesystem/regular_file.h"
#include "libQorm/string/number.h"
#include "libQorm/string/string_helpers.h"

namespace lumivane {

namespace {

// One "key:value" line of a `.model` text and the parameter it holds.
struct ModelField {
  // Serves both directions: ModelText writes it before the colon, and ReadModelText compares it
  // exactly, case included, so changing a key stops files already saved from loading that
  // parameter.
  const char* key;
  // Points into the record handed to ModelFields, so a table is usable only while that record
  // lives. The pointer type also picks the text form: whole number or decimal.
  std::variant<std::int32_t*, double*> value;
};

// The lines of the `.model` text of the model's type, in file order; empty for other types.
std::vector<ModelField> ModelFields(ModelBase& m) {
  // The type must be set before the table is built, since it decides which of the record's shapes
  // the pointers lead into.
  switch (m.type) {
    case kModelBox: {
      auto& b = m.box;
      return {{"Type", &b.Type},        {"Base", &b.Base},        {"Height", &b.Height},
              {"Radius", &b.Radius},    {"Size(X)", &b.Size.x},   {"Size(Y)", &b.Size.y},
              {"Angle(X)", &b.Angle.x}, {"Angle(Y)", &b.Angle.y}, {"Angle(Z)", &b.Angle.z},
              {"Point(X)", &b.Point.x}, {"Point(Y)", &b.Point.y}, {"Point(Z)", &b.Point.z}};
    }
    case kModelCylinder: {
      auto& c = m.cylinder;
      return {{"Base", &c.Base},
              {"Size_upper(X)", &c.Size_upper.x},
              {"Size_upper(Y)", &c.Size_upper.y},
              {"Size_bottom(X)", &c.Size_bottom.x},
              {"Size_bottom(Y)", &c.Size_bottom.y},
              {"Height", &c.Height},
              {"Angle(X)", &c.Angle.x},
              {"Angle(Y)", &c.Angle.y},
              {"Angle(Z)", &c.Angle.z},
              {"Point(X)", &c.Point.x},
              {"Point(Y)", &c.Point.y},
              {"Point(Z)", &c.Point.z}};
    }
    case kModelSphere: {
      auto& s = m.sphere;
      return {{"Type", &s.Type},        {"Base", &s.Base},        {"PCD", &s.PCD},
              {"Point(X)", &s.Point.x}, {"Point(Y)", &s.Point.y}, {"Point(Z)", &s.Point.z}};
    }
    case kModelTriangle: {
      auto& t = m.triangle;
      return {{"Type", &t.Type},        {"Base", &t.Base},        {"Height", &t.Height},
              {"Size(X)", &t.Size.x},   {"Size(Y)", &t.Size.y},   {"Angle(X)", &t.Angle.x},
              {"Angle(Y)", &t.Angle.y}, {"Angle(Z)", &t.Angle.z}, {"Point(X)", &t.Point.x},
              {"Point(Y)", &t.Point.y}, {"Point(Z)", &t.Point.z}};
    }
    default:
      return {};
  }
}

// Appends `value` with three decimals, as "%.3f" writes it.
void AppendThreeDecimals(std::string& out, double value) {
  // The wide text is narrowed character by character, which is enough for a number's ASCII
  // characters.
  const std::wstring text = qorm::string::DoubleToText(3, value);
  out.append(text.begin(), text.end());
}

bool ReadFileBytes(const std::filesystem::path& file, std::string& bytes) {
  return qorm::filesystem::ReadRegularFile(file, bytes);
}

// Writes one edge as six comma-separated numbers, its second point before its first.
// ReadExtrudeFile swaps them back, so the two must change together.
void AppendEdgeLine(std::string& out, const OutlineEdge& edge) {
  const qorm::math::Point3* points[2] = {&edge.second, &edge.first};
  for (int p = 0; p < 2; ++p) {
    for (int i = 0; i < 3; ++i) {
      // Puts a comma before every number except the very first (p = 0, i = 0): six numbers, five
      // commas.
      if (p + i > 0) out.push_back(',');
      scene_text::AppendFixed(out, (*points[p])[i]);
    }
  }
  out.append("\r\n");
}

void AppendBlocks(std::string& out, const std::vector<OutlineLoop>& loops, const char* begin,
                  const char* end) {
  for (const OutlineLoop& loop : loops) {
    out.append(begin).append("\r\n");
    for (const OutlineEdge& edge : loop) AppendEdgeLine(out, edge);
    out.append(end).append("\r\n");
  }
}

}  // namespace

std::string ModelObject::ModelText() const {
  // These two types have no parameter table; the empty result is what tells WriteModelFile to
  // refuse them.
  if (type == kModelMesh || type == kModelExtrusion) return {};
  std::string out = "Model:";
  // The type has to be the first line, because ReadModelText takes it from there before it can
  // interpret any parameter.
  scene_text::AppendInt(out, type);
  out.append("\r\nName:");
  scene_text::AppendAnsi(out, name);
  out.append("\r\nuuID:");
  scene_text::AppendAnsi(out, uuID);
  out.append("\r\n");
  ModelBase copy = *this;  // the field table takes a mutable record
  for (const ModelField& field : ModelFields(copy)) {
    out.append(field.key).push_back(':');
    if (const auto* i = std::get_if<std::int32_t*>(&field.value)) {
      scene_text::AppendInt(out, **i);
    } else {
      AppendThreeDecimals(out, *std::get<double*>(field.value));
    }
    out.append("\r\n");
  }
  return out;
}

int ModelObject::WriteModelFile(const std::filesystem::path& file) const {
  const std::string text = ModelText();
  // Returns before the write, so a file already at this path stays as it was.
  if (text.empty()) return 1;
  return qorm::filesystem::WriteFileAtomic(file, text) ? 0 : 1;
}

// Parameters the text does not mention keep the values the object already had, as nothing is reset
// here.
void ModelObject::ReadModelText(std::string_view bytes) {
  scene_text::LineReader reader(bytes, scene_text::LineEncoding::kAnsi);
  std::wstring line;
  if (!reader.Next(line)) return;
  const std::size_t colon = line.find(L':');
  // Only the position counts, not the word before the colon: "Model:2" gives 2, and a first line
  // without a colon gives 0.
  type = colon == std::wstring::npos ? 0 : qorm::string::TextToInt(line.substr(colon + 1));
  // An out-of-range type stays stored, but the name, uuID and parameters are left untouched.
  if (type < kModelBox || type > kModelTriangle) return;
  // Built on the object itself, not on a copy as in ModelText, so writing through the pointers
  // fills the model.
  const std::vector<ModelField> fields = ModelFields(*this);
  while (reader.Next(line)) {
    const std::size_t cut = line.find(L':');
    if (cut == std::wstring::npos) continue;
    // Only the key is trimmed; blanks in the value are kept, which matters for names.
    const std::wstring_view key = qorm::string::Trim(std::wstring_view(line).substr(0, cut));
    // The value runs to the end of the line, so a name may hold ':'.
    const std::wstring_view value = std::wstring_view(line).substr(cut + 1);
    if (key == L"Name") {
      name = value;
    } else if (key == L"uuID") {
      uuID = value;
    } else {
      for (const ModelField& field : fields) {
        if (key != std::wstring(field.key, field.key + std::strlen(field.key))) continue;
        if (auto* i = std::get_if<std::int32_t*>(&field.value)) {
          **i = qorm::string::TextToInt(value);
        } else {
          *std::get<double*>(field.value) = qorm::string::TextToDouble(value);
        }
        // Keys are unique within a table, so the first match is the only one. An unknown key falls
        // through the loop and is ignored.
        break;
      }
    }
  }
}

// A result of 0 says only that the bytes were read, even if the type was out of range.
// ImportModelByExtension goes on to tessellate the model and takes its final result from that.
int ModelObject::ReadModelFile(const std::filesystem::path& file) {
  std::string bytes;
  if (!ReadFileBytes(file, bytes)) return 1;
  ReadModelText(bytes);
  return 0;
}

// The two begin/end word pairs are the only thing that separates outlines from corner outlines in
// the file, and ReadExtrudeFile sorts the loops by them.
void ModelObject::AppendOutlineBlocks(std::string& out) const {
  AppendBlocks(out, outlines, "begin_modelfacet", "end_modelfacet");
  AppendBlocks(out, cornerOutlines, "begin_modelfacetub", "end_modelfacetub");
}

int ModelObject::WriteExtrudeFile(const std::filesystem::path& file) const {
  // The mesh and the blocks go out as one file, so a failure never leaves a mesh without
  // its outlines or blocks appended to an older file.
  std::string out;
  AppendSTLAscii(out);
  AppendOutlineBlocks(out);
  return qorm::filesystem::WriteFileAtomic(file, out) ? 0 : 1;
}

int ModelObject::ReadExtrudeFile(const std::filesystem::path& file) {
  // Clearing comes before reading, so a file that cannot be read does not leave the earlier name
  // in place.
  name.clear();
  ClearMesh();
  std::string bytes;
  if (!ReadFileBytes(file, bytes)) return 1;
  // The parser is given the whole file, outline blocks included; the blocks are picked out in a
  // second pass over the same bytes.
  stl::AsciiParser(false, facets).Feed(bytes, true);
  if (facets.empty()) return 1;
  FinishStlRead(file);

  scene_text::LineReader reader(std::string_view(bytes), scene_text::LineEncoding::kAnsi);
  std::wstring line;
  std::vector<std::wstring> fields;
  // Null means outside a block, which is how the second pass skips the STL lines.
  std::vector<OutlineLoop>* target = nullptr;
  OutlineLoop loop;
  while (reader.Next(line)) {
    qorm::string::SplitString(qorm::string::Trim(line), L",", fields);
    if (fields.empty()) continue;
    const std::wstring first = qorm::string::ToLower(qorm::string::Trim(fields[0]));
    if (first == L"begin_modelfacet" || first == L"begin_modelfacetub") {
      target = first == L"begin_modelfacet" ? &outlines : &cornerOutlines;
      // Edges from a block that was never closed are dropped here; the same happens to one still
      // open at the end of the file.
      loop.clear();
    } else if (first == L"end_modelfacet" || first == L"end_modelfacetub") {
      // Either end word closes either kind of block, as the list was chosen at the begin word.
      // Empty loops are not stored.
      if (target != nullptr && !loop.empty()) target->push_back(std::move(loop));
      target = nullptr;
      // Needed after the move above too, since a moved-from vector has no guaranteed content.
      loop.clear();
    } else if (target != nullptr && fields.size() >= 6) {
      double v[6];
      for (int i = 0; i < 6; ++i) v[i] = qorm::string::TextToDouble(fields[i]);
      // Undoes the order of AppendEdgeLine: "1,2,3,4,5,6" becomes an edge from (4,5,6) to (1,2,3).
      loop.emplace_back(qorm::math::Point3(v[3], v[4], v[5]), qorm::math::Point3(v[0], v[1], v[2]));
    }
  }
  return 0;
}

}  // namespace lumivane
