#include "model/EqTree.h"

#include "model/EqCreate.h"
#include "model/EqNodeBlocks.h"

namespace {

CEq* first_of(CEq* list) {
  while (list && list->m_Prev) list = list->m_Prev;
  return list;
}

CEq* last_of(CEq* list) {
  while (list && list->m_Next) list = list->m_Next;
  return list;
}

// Gives the list's nodes their parent and the last of them, in one walk.
CEq* set_parent_of_list(CEq* first, CEq* parent) {
  CEq* last = first;
  for (CEq* node = first; node; node = node->m_Next) {
    node->m_Parent = parent;
    last = node;
  }
  return last;
}

// Takes a node out of its sibling list, joining its neighbours.
void unlink(CEq* node) {
  if (node->m_Prev)
    node->m_Prev->m_Next = node->m_Next;
  else if (node->m_Parent && node->m_Parent->m_Child == node)
    node->m_Parent->m_Child = node->m_Next;
  if (node->m_Next) node->m_Next->m_Prev = node->m_Prev;
  node->m_Prev = nullptr;
  node->m_Next = nullptr;
  node->m_Parent = nullptr;
}

CEq** accent_head(EQ_ACCENT_INFO* info, int32_t position) {
  switch (position) {
    case EQACCENT_LEFT: return &info->m_LeftAccent;
    case EQACCENT_RIGHT: return &info->m_RightAccent;
    case EQACCENT_UPPER: return &info->m_UpperAccent;
    case EQACCENT_LOWER: return &info->m_LowerAccent;
    case EQACCENT_THROUGH: return &info->m_ThroughAccent;
    default: return nullptr;
  }
}

void attach_accent(CEq* ch, CEq* accent, int32_t position) {
  if (!ch || !accent || ch->m_Type != EQ_CHAR) return;
  EQ_ACCENT_INFO* info = &ch->GetAccentLinks();
  CEq** head = accent_head(info, position);
  accent->m_Next = nullptr;
  accent->m_NextAccent = nullptr;
  if (*head) {
    CEq* last = last_of(*head);
    last->m_Next = accent;
    accent->m_Prev = last;
  } else {
    *head = accent;
    accent->m_Prev = nullptr;
  }
  accent->m_Parent = ch;
  if (info->m_AllAccents) {
    CEq* last = info->m_AllAccents;
    while (last->m_NextAccent) last = last->m_NextAccent;
    last->m_NextAccent = accent;
  } else {
    info->m_AllAccents = accent;
  }
}

// Whether freeing the node is only ending it and giving back its block: no
// children, no rare parts (accents, a matrix's rules) to free first, and not
// a phantom (whose content is freed with it). Most nodes of a tree are such
// leaves. The kind is asked, not the content: it lies beside the links, and
// the content's field in another part of the node that freeing need not read.
bool is_bare_leaf(const CEq* node) {
  return !node->m_Child && !node->HasRareParts() && node->m_Type != EQ_VPHANTOM && node->m_Type != EQ_HPHANTOM;
}

// Inline: called for every node of every tree freed.
[[gnu::always_inline]] inline void give_back(CEq* node) {
  node->~CEq();
  EqNodeBlocks::Give(node, sizeof(CEq));
}

// A matrix has a slot for every line it could draw and draws few: the empty
// slots are passed over here, without a call each.
void dispose_matrix_line(EQ_MATRIX_LINE& line) {
  if (!line.m_Line) return;
  eq_dispose_all(line.m_Line);
  line.m_Line = nullptr;
}

}  // namespace

CEq* eq_set_leaf(CEq* parent, CEq* list) {
  if (!parent) return nullptr;
  CEq* first = first_of(list);
  parent->m_Child = first;
  set_parent_of_list(first, parent);
  return parent;
}

CEq* eq_set_append(CEq* node, CEq* list) {
  if (!node) return nullptr;
  CEq* last = last_of(node);
  if (!list) return last;
  CEq* first = first_of(list);
  set_parent_of_list(first, node->m_Parent);
  last->m_Next = first;
  first->m_Prev = last;
  return last;
}

CEq* eq_link_after(CEq* parent, CEq* last, CEq* list) {
  if (!list) return last;
  CEq* first = first_of(list);
  if (last) {
    last = last_of(last);
    last->m_Next = first;
    first->m_Prev = last;
    parent = last->m_Parent;
  } else if (parent) {
    parent->m_Child = first;
  } else {
    return last_of(first);  // standing alone, its nodes keep what they had
  }
  return set_parent_of_list(first, parent);
}

CEq* eq_set_insert_next(CEq* node, CEq* list) {
  if (!node || !list) return node;
  CEq* first = first_of(list);
  CEq* last = last_of(list);
  set_parent_of_list(first, node->m_Parent);
  CEq* oldNext = node->m_Next;
  last->m_Next = oldNext;
  if (oldNext) oldNext->m_Prev = last;
  node->m_Next = first;
  first->m_Prev = node;
  return node;
}

CEq* eq_set_insert_prev(CEq* node, CEq* list) {
  if (!node || !list) return node;
  CEq* first = first_of(list);
  CEq* last = last_of(list);
  set_parent_of_list(first, node->m_Parent);
  CEq* oldPrev = node->m_Prev;
  last->m_Next = node;
  first->m_Prev = oldPrev;
  if (oldPrev)
    oldPrev->m_Next = first;
  else if (node->m_Parent)
    node->m_Parent->m_Child = first;
  node->m_Prev = last;
  return node;
}

CEq* eq_set_box(CEq* box, CEq* other) {
  if (!box || !other || box->m_Type != EQ_BOX) return box;
  if (other->m_Type == EQ_BOX || other->m_Type == EQ_MULTIBOX) {
    // The group came back as a box of its own: dissolve that level.
    box->m_Child = other->m_Child;
    set_parent_of_list(other->m_Child, box);
    other->m_Child = nullptr;
    other->m_Parent = nullptr;
    other->m_Next = nullptr;
    other->m_Prev = nullptr;
    eq_dispose_all(other);
    return box;
  }
  return eq_set_leaf(box, other);
}

CEq* eq_make_multibox(CEq* node) {
  if (!node) return nullptr;
  CEq* multibox = eq_create_node();
  if (!multibox) return nullptr;
  multibox->m_Type = EQ_MULTIBOX;
  multibox->m_SubType = 0;
  multibox->m_Data = EQ_DATA();
  int32_t size = node->m_Size;
  if (node->m_Type == EQ_INTEGRAL && size == EQSIZE_SYMBOL)
    size = EQSIZE_INTEGRAL;
  else if (node->m_Type == EQ_INTEGRAL && size == EQSIZE_SUBSYMBOL)
    size = EQSIZE_SUBINTEGRAL;
  multibox->m_Size = size;

  multibox->m_Parent = node->m_Parent;
  multibox->m_Prev = node->m_Prev;
  multibox->m_Next = node->m_Next;
  if (node->m_Prev)
    node->m_Prev->m_Next = multibox;
  else if (node->m_Parent && node->m_Parent->m_Child == node)
    node->m_Parent->m_Child = multibox;
  if (node->m_Next) node->m_Next->m_Prev = multibox;

  node->m_Prev = nullptr;
  node->m_Next = nullptr;
  node->m_Parent = multibox;
  multibox->m_Child = node;
  return multibox;
}

CEq* eq_dispose_all(CEq* node) {
  if (!node) return nullptr;
  // The bare leaves are freed here, in the same order, without a call each.
  for (CEq* child = node->m_Child; child;) {
    CEq* next = child->m_Next;
    if (is_bare_leaf(child))
      give_back(child);
    else
      eq_dispose_all(child);
    child = next;
  }
  node->m_Child = nullptr;
  switch (node->m_Type) {
    case EQ_CHAR:
      // Most characters have no accents, and no record of them to look in.
      if (!node->HasAccentRecord()) break;
      for (CEq* accent = node->GetAccentInfo()->m_AllAccents; accent;) {
        CEq* next = accent->m_NextAccent;
        delete accent;
        accent = next;
      }
      break;
    case EQ_VPHANTOM:
    case EQ_HPHANTOM:
      eq_dispose_all(node->m_Content);
      node->m_Content = nullptr;
      break;
    case EQ_TEMPLATE:
      if (node->m_SubType == EQTEMP_matrix) {
        EQ_MATRIX_INFO* matrix = node->GetMatrixInfo();
        for (EQ_MATRIX_LINE& line : matrix->m_HLines) dispose_matrix_line(line);
        for (EQ_MATRIX_LINE& line : matrix->m_VLines) dispose_matrix_line(line);
      }
      break;
    default: break;
  }
  give_back(node);
  return nullptr;
}

CEq* eq_delete_all(CEq* node) {
  if (!node) return nullptr;
  unlink(node);
  return eq_dispose_all(node);
}

CEq* eq_delete_list(CEq* node) {
  while (node) {
    CEq* next = node->m_Next;
    eq_delete_all(node);
    node = next;
  }
  return nullptr;
}

CEq* eq_delete(CEq* node) {
  if (!node) return nullptr;
  unlink(node);
  CEq* children = node->m_Child;
  node->m_Child = nullptr;
  // None of the detached nodes may keep pointing at the freed node.
  set_parent_of_list(children, nullptr);
  eq_dispose_all(node);
  return children;
}

void eq_set_left_accent(CEq* ch, CEq* accent) { attach_accent(ch, accent, EQACCENT_LEFT); }
void eq_set_right_accent(CEq* ch, CEq* accent) { attach_accent(ch, accent, EQACCENT_RIGHT); }
void eq_set_upper_accent(CEq* ch, CEq* accent) { attach_accent(ch, accent, EQACCENT_UPPER); }
void eq_set_lower_accent(CEq* ch, CEq* accent) { attach_accent(ch, accent, EQACCENT_LOWER); }
void eq_set_through_accent(CEq* ch, CEq* accent) { attach_accent(ch, accent, EQACCENT_THROUGH); }

CEq* eq_remove_accent(CEq* ch) {
  if (!ch || ch->m_Type != EQ_CHAR || !ch->GetAccentInfo()->m_AllAccents) return nullptr;
  EQ_ACCENT_INFO* info = &ch->GetAccentLinks();
  CEq* beforeLast = nullptr;
  CEq* last = info->m_AllAccents;
  while (last->m_NextAccent) {
    beforeLast = last;
    last = last->m_NextAccent;
  }
  if (last->m_Prev) {
    last->m_Prev->m_Next = nullptr;
    if (beforeLast) beforeLast->m_NextAccent = nullptr;
  } else if (last == info->m_AllAccents) {
    info->m_LeftAccent = nullptr;
    info->m_RightAccent = nullptr;
    info->m_UpperAccent = nullptr;
    info->m_LowerAccent = nullptr;
    info->m_ThroughAccent = nullptr;
    info->m_AllAccents = nullptr;
  } else {
    if (CEq** head = accent_head(info, last->m_SubType)) *head = nullptr;
    if (beforeLast) beforeLast->m_NextAccent = nullptr;
  }
  ch->DropEmptyAccentInfo();
  return last;
}
