// The rows of a virtual report list: each row's data value and the texts stored for it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace qorm::mfc {

// Rows in display order. A row holds the owner's data value and, only for the cells the
// owner set, a text; the list asks the owner for every other cell when it is drawn, so a
// list of a million path points costs one data value per row.
class ListRows {
 public:
  // The owner's comparison of two rows' data values: negative when the first comes first,
  // 0 when equal, positive otherwise.
  using Compare = std::function<int(std::intptr_t, std::intptr_t)>;

  int size() const { return static_cast<int>(rows_.size()); }

  // Inserts a row with `text` in column 0 and data 0 before `row` (clamped to 0..size());
  // returns its index.
  int Insert(int row, std::wstring text);
  // Removes a row; false when `row` is out of range.
  bool Erase(int row);
  void Clear() { rows_.clear(); }
  // Makes the list `count` rows long (a negative count as 0): rows past it are dropped, new
  // rows carry their index as data and no text.
  void Resize(int count);

  // False when `row` is out of range or `column` is negative.
  bool SetText(int row, int column, std::wstring text);
  // The text stored for the cell; null when none is (or out of range).
  const std::wstring* FindText(int row, int column) const;
  // False when `row` is out of range.
  bool SetData(int row, std::intptr_t data);
  // The row's data value; 0 out of range.
  std::intptr_t Data(int row) const;

  // The row's check box state; false out of range. SetChecked is false out of range.
  bool SetChecked(int row, bool checked);
  bool IsChecked(int row) const;
  // The row's image index (-1: none); -1 out of range. SetImage is false out of range.
  bool SetImage(int row, int image);
  int Image(int row) const;

  // Orders the rows by `compare` on their data values; rows that compare equal keep their
  // order, and a comparison that is not a consistent order still leaves every row exactly
  // once. Returns, for each new position, the row's old index.
  std::vector<int> Sort(const Compare& compare);

 private:
  struct Row {
    std::intptr_t data = 0;
    std::vector<std::wstring> texts;  // by column; empty when the owner set none
    int image = -1;
    bool checked = false;
  };
  bool InRange(int row) const { return row >= 0 && row < size(); }
  std::vector<Row> rows_;
};

}  // namespace qorm::mfc
