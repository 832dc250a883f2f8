#pragma once
// The part of the layout that the equation's text carries: a few values the
// layout settles in the nodes as it lays them out, which the writer then
// writes. They are the sizes a fence, a root and an angle division give
// their members, the face and point size of a stretchy glyph, the harpoon a
// vector accent is drawn as, and the weight of the stroke through a
// character. None of them needs a glyph measured or a node placed, so an
// equation opened only to be written out as text can have them settled
// without the layout.
class CEq;
class CEqn;

namespace vorne::layout {

// Whether some value the text carries under `root` is one that only the
// measuring settles: the style of a frame shape (or the own area of any node
// other than a stretchy shape) that a template sizes as a stretchy glyph,
// where the glyph variant the measuring chooses takes its place.
bool WrittenValuesNeedMeasuring(CEq* root);

// Makes `root` the content of `eqn` as SetContent does without laying it
// out, and tells what WrittenValuesNeedMeasuring(root) told before: the
// child indexes, the nudged parts and the check in one walk of the tree.
bool SetContentNeedsMeasuring(CEqn& eqn, CEq* root);

// For an equation only written out as text: `root` made the content of
// `eqn` as SetContentNeedsMeasuring makes it; then, when no written value
// needs measuring, the values the layout would settle under `root` settled
// and nothing else changed (the writer then writes what it writes of the
// tree laid out), else the tree laid out in full. Of the child indexes only
// the templates' are made unless the tree is laid out: the text exports read
// the children through their links, and the written values read a
// template's members through its index.
void SetContentForText(CEqn& eqn, CEq* root);

}  // namespace vorne::layout
