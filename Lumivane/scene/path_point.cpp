/*
 * Copies, edits and resets a path point while keeping the rule that its text block exists only
 * while a text is non-empty. Both setters allocate the block on demand and end in the same release
 * step, and copies duplicate it, so no two points share texts.
 */
#include "Lumivane/scene/path_point.h"

namespace lumivane {

PathPoint::PathPoint(const PathPoint& other)
    : type(other.type),
      position(other.position),
      angles(other.angles),
      feed(other.feed),
      errorMark(other.errorMark),
      flags(other.flags),
      texts_(other.texts_ ? std::make_unique<Texts>(*other.texts_) : nullptr) {}

PathPoint& PathPoint::operator=(const PathPoint& other) {
  if (this == &other) return *this;
  // Copied before any member changes, so a failed allocation leaves this point as it was.
  std::unique_ptr<Texts> texts = other.texts_ ? std::make_unique<Texts>(*other.texts_) : nullptr;
  type = other.type;
  position = other.position;
  angles = other.angles;
  feed = other.feed;
  errorMark = other.errorMark;
  flags = other.flags;
  texts_ = std::move(texts);
  return *this;
}

// The static outlives every point, so the getters can return a reference to it when there is no
// block.
const std::wstring& PathPoint::EmptyText() {
  static const std::wstring empty;
  return empty;
}

void PathPoint::SetVariable(std::wstring text) {
  if (!texts_) {
    if (text.empty()) return;
    texts_ = std::make_unique<Texts>();
  }
  texts_->variable = std::move(text);
  ReleaseEmptyTexts();
}

void PathPoint::SetComment(std::wstring text) {
  if (!texts_) {
    if (text.empty()) return;
    texts_ = std::make_unique<Texts>();
  }
  texts_->comment = std::move(text);
  ReleaseEmptyTexts();
}

// With variable "A" and no comment, SetVariable(L"") frees the block here, which invalidates
// references got earlier from variable() or comment().
void PathPoint::ReleaseEmptyTexts() {
  if (texts_ && texts_->variable.empty() && texts_->comment.empty()) texts_.reset();
}

void PathPoint::Clear() {
  type = kRapid;
  position = qorm::math::Point3(0.0, 0.0, 0.0);
  angles.setZero();
  feed = 0.0;
  errorMark = kNoError;
  flags = 0;
  texts_.reset();
}

// Linear moves and statements both give "L", so the type cannot be recovered from the text alone.
std::wstring_view PathPoint::TypeText(std::int32_t type) {
  switch (type) {
    case kRapid:
      return L"R";
    case kLinear:
    case kStatement:
      return L"L";
    case kArcStart:
      return L"C1";
    case kArcMiddle:
      return L"C2";
    case kArcEnd:
      return L"C3";
    default:
      return {};
  }
}

std::wstring PathPoint::GetTypeText() const {
  return std::wstring(TypeText(type));
}

}  // namespace lumivane
