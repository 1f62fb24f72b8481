// Pick numbers of shape entities: numbering, lookup and deletion by number.
#include "Lumivane/doc/lumivane_doc.h"

#include <iterator>

namespace lumivane {

// Numbers run on from layer to layer, starting at kFirstPickId: with three entities in layer 0,
// layer 1 starts at kFirstPickId + 3. An entity for which GetShapeType gives nothing still uses up
// a number but gets no map entry.
void CLumivaneDoc::RenumberShapeEntities() {
  pickMap_.clear();
  int next = kFirstPickId;
  for (std::size_t layer = 0; layer < lists_.shapes.size(); ++layer) {
    const ShapeObject& current = *lists_.shapes[layer].object;
    // A layer whose numbers stay is left shared with the snapshots.
    bool changes = false;
    int expected = next;
    for (const auto& value : current.entities) {
      const ShapeBase* e = ShapeHolder::GetShapeType(value);
      if (e && e->pickId != expected) changes = true;
      ++expected;
    }
    if (changes) {
      // A separate counter, because next must still stand at the layer's start for the map loop
      // below.
      int number = next;
      for (auto& value : EditShapeAt(layer)->entities) {
        if (ShapeBase* e = ShapeHolder::GetShapeType(value)) e->pickId = number;
        ++number;
      }
    }
    std::size_t position = 0;
    // Read from the list again, as EditShapeAt may have put another object in the place of
    // current.
    for (const auto& value : lists_.shapes[layer].object->entities) {
      if (ShapeHolder::GetShapeType(value)) {
        // The keys only grow, so the hint at the end spares a search.
        pickMap_.emplace_hint(pickMap_.end(), next, PickPosition{layer, position});
      }
      ++next;
      ++position;
    }
  }
}

std::optional<std::pair<std::size_t, const ShapeBase*>> CLumivaneDoc::ScanPickId(
    int pickId) const {
  for (std::size_t layer = 0; layer < lists_.shapes.size(); ++layer) {
    for (const auto& value : lists_.shapes[layer].object->entities) {
      const ShapeBase* e = ShapeHolder::GetShapeType(value);
      if (e && e->pickId == pickId) return std::make_pair(layer, e);
    }
  }
  return std::nullopt;
}

PickResult CLumivaneDoc::LookupPickId(int pickId) const {
  const auto it = pickMap_.find(pickId);
  // A number that the last numbering did not give is unknown, and no scan is made for it.
  if (it == pickMap_.end()) return {nullptr, nullptr};
  const PickPosition& at = it->second;
  // The remembered position answers while that entity still carries the number.
  if (at.layer < lists_.shapes.size()) {
    const ShapeObject& layer = *lists_.shapes[at.layer].object;
    if (at.entity < layer.entities.size()) {
      const ShapeBase* e = ShapeHolder::GetShapeType(
          *std::next(layer.entities.begin(), static_cast<std::ptrdiff_t>(at.entity)));
      if (e && e->pickId == pickId) return {&layer, e};
    }
  }
  // The lists changed since numbering: the entity may have moved.
  if (const auto found = ScanPickId(pickId)) {
    return {lists_.shapes[found->first].object.get(), found->second};
  }
  return {nullptr, nullptr};
}

std::optional<std::size_t> CLumivaneDoc::PickLayerIndex(int pickId) const {
  const auto [layer, entity] = LookupPickId(pickId);
  if (!layer) return std::nullopt;
  for (std::size_t i = 0; i < lists_.shapes.size(); ++i) {
    if (lists_.shapes[i].object.get() == layer) return i;
  }
  return std::nullopt;
}

int CLumivaneDoc::DeleteShapeEntityByPickId(int pickId) {
  const auto index = PickLayerIndex(pickId);
  if (!index) return 1;
  ShapeObject* layer = EditShapeAt(*index);
  // The entity is searched for again in the editable layer, since the one found by the lookup may
  // belong to a shared copy.
  for (auto it = layer->entities.begin(); it != layer->entities.end(); ++it) {
    const ShapeBase* e = ShapeHolder::GetShapeType(*it);
    if (e && e->pickId == pickId) {
      // pickMap_ keeps its old positions; LookupPickId sees from the numbers that later entities
      // moved up and scans for them.
      layer->entities.erase(it);
      return 0;
    }
  }
  return 1;
}

}  // namespace lumivane
