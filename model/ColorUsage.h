#pragma once
// Whether a colour of the equation's colour table is used by its nodes:
// writers keep only the colours an equation or a selection uses, and a used
// colour may not be deleted.
class CEq;

// True when colour `uid` is used by `node`, its following siblings or any of
// their descendants. The walk along the siblings ends at `stop` (its own
// subtree is still looked at); a null `stop` walks to the end of the row.
bool IsColorUsedInEq(unsigned uid, CEq* node, const CEq* stop = nullptr);

// True when `node` itself or one of its descendants uses colour `uid`.
bool IsColorUsedInNode(unsigned uid, CEq* node);
