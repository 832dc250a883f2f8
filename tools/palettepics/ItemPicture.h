#pragma once
// One palette item as a picture: the item run on an empty equation by the
// editing engine, then laid out and drawn by the view with empty slots shown.
#include "tools/palettepics/PixelImage.h"

#include <optional>
#include <span>
#include <string>

namespace vorne::palettepics {

// What an item leaves in an empty equation.
struct ItemResult {
  bool empty = true;       // the item changed nothing
  std::string content;     // the equation's content block (QXF), without its frame
  std::string symbolName;  // the symbol table's name when the item inserted one symbol
  int letter = 0;          // the letter when it inserted one styled letter
};

// Runs item `item` (from 0) of group `group` in a headless editor, the caret
// after the nodes of `start` (QXF); dialogs the item asks are answered OK
// with their defaults.
ItemResult RunItem(short group, short item, const std::string& start);

// How an equation is drawn: as printed, or with the marks the view shows
// for what prints nothing (a space's width, a phantom's or a strut's kind,
// an alignment mark).
enum class Marks : bool { kHidden, kShown };

// The view rate at which the ink of `content` fits a square of `side`
// pixels, and at `scale` times the rate one of `scale` times the side for
// every scale (the layout rounds, so a finer picture may come out wider);
// 0 when the equation cannot be read or draws no ink.
short FittingRate(const std::string& content, int side, std::span<const int> scales, Marks marks = Marks::kHidden);

// The equation of `content` drawn at `rate`, its ink centred in a white
// square of `side` pixels plus `margin` on every side. None when the
// equation cannot be read, draws no ink or draws more than the square holds.
std::optional<PixelImage> CentredPicture(const std::string& content, short rate, int side, int margin,
                                         Marks marks = Marks::kHidden);

}  // namespace vorne::palettepics
