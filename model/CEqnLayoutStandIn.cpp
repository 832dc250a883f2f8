// Stand-in for the layout driver until the layout engine is built: the
// entry point makes the node clean without measuring anything, and ends as
// every layout entry point does, by refreshing the size window.
#include "model/CEqn.h"
#include "model/EqServices.h"

int CEqn::eq_calc_all(CEq* node)
{
    if (node)
        node->m_Flags = (node->m_Flags & ~(EQF_ADDED | EQF_CALCED | EQF_RECALC)) | EQF_CALCED;
    if (eq_app_hooks().updateSizeInfo)
        eq_app_hooks().updateSizeInfo();
    return 1;
}

uint32_t CEqn::eq_set_all_flag(CEq* node, uint32_t flags, unsigned char set)
{
    if (!node)
        return 0;
    auto apply = [flags, set](CEq* n) {
        if (set)
            n->m_Flags |= flags;
        else
            n->m_Flags &= ~flags;
    };
    if (node->m_Type == EQ_CHAR) {
        for (CEq* accent = node->GetAccentInfo()->m_AllAccents; accent; accent = accent->m_NextAccent)
            apply(accent);
    } else if (node->m_Type == EQ_VPHANTOM || node->m_Type == EQ_HPHANTOM) {
        eq_set_all_flag(node->m_Content, flags, set);
    } else if (node->m_Type == EQ_TEMPLATE && node->m_SubType == EQTEMP_matrix) {
        EQ_MATRIX_INFO* matrix = node->GetMatrixInfo();
        for (int i = 0; i < matrix->m_Rows && i < kMatrixLineCount; ++i)
            eq_set_all_flag(matrix->m_HLines[i].m_Line, flags, set);
        for (int i = 0; i < matrix->m_Cols && i < kMatrixLineCount; ++i)
            eq_set_all_flag(matrix->m_VLines[i].m_Line, flags, set);
    }
    for (CEq* child = node->m_Child; child; child = child->m_Next)
        eq_set_all_flag(child, flags, set);
    if ((flags & EQF_CALCED) && !set)
        node->m_Flags |= EQF_RECALC;
    apply(node);
    return node->m_Flags;
}
