// Named settings passed between the shared settings editor and the programs.
#pragma once

#include <boost/property_tree/ptree.hpp>
#include <optional>
#include <string>

namespace qorm::util {

// A wide-string property tree. Keys are paths whose parts are separated by '.'
// ("Display.VisualStyle"). Numbers are converted with the classic locale, so they are
// written and read with '.' as the decimal point and without digit grouping whatever the
// user's locale is.
class PropertyTree {
 public:
  using Tree = boost::property_tree::wptree;

  PropertyTree() = default;
  virtual ~PropertyTree() = default;
  PropertyTree(const PropertyTree&) = default;
  PropertyTree(PropertyTree&&) noexcept = default;
  PropertyTree& operator=(const PropertyTree&) = default;
  PropertyTree& operator=(PropertyTree&&) noexcept = default;

  Tree& GetTree() { return tree_; }
  const Tree& GetTree() const { return tree_; }

  // The value at `key` converted to the type; empty when the key is missing or its whole
  // text (blanks around it aside) does not convert.
  std::optional<int> GetOptionalInt(const std::wstring& key) const;
  std::optional<double> GetOptionalDouble(const std::wstring& key) const;
  std::optional<std::wstring> GetOptionalText(const std::wstring& key) const;

  // The same, falling back to `fallback`.
  int GetInt(const std::wstring& key, int fallback) const;
  double GetDouble(const std::wstring& key, double fallback) const;
  std::wstring GetText(const std::wstring& key, const std::wstring& fallback) const;

  // Sets the value at `key`, creating the path's nodes as needed. Doubles are written with
  // enough digits to read back the same value.
  void PutInt(const std::wstring& key, int value);
  void PutDouble(const std::wstring& key, double value);
  void PutText(const std::wstring& key, const std::wstring& value);

 private:
  Tree tree_;
};

}  // namespace qorm::util
