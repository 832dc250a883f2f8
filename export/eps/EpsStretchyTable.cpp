#include "export/eps/EpsStretchyTable.h"

#include "export/eps/EpsStretchyWriters.h"

namespace eps {

namespace {

// Indexed by shape kind; kinds without a writer draw nothing.
// clang-format off
constexpr EpsStretchyWriter epsf_save_variable_action[kStretchyWriterCount] = {
    epsf_save_variable_sqrt,                    // 0
    epsf_save_variable_int,                     // 1
    epsf_save_variable_oint,                    // 2
    epsf_save_variable_lparen,                  // 3
    epsf_save_variable_rparen,                  // 4
    epsf_save_variable_lbracket,                // 5
    epsf_save_variable_rbracket,                // 6
    epsf_save_variable_lbrace,                  // 7
    epsf_save_variable_rbrace,                  // 8
    epsf_save_variable_langle,                  // 9
    epsf_save_variable_rangle,                  // 10
    epsf_save_variable_lfloor,                  // 11
    epsf_save_variable_rfloor,                  // 12
    epsf_save_variable_lceil,                   // 13
    epsf_save_variable_rceil,                   // 14
    epsf_save_variable_overbrace,               // 15
    epsf_save_variable_underbrace,              // 16
    epsf_save_variable_overbracket,             // 17
    epsf_save_variable_underbracket,            // 18
    epsf_save_variable_overparen,               // 19
    epsf_save_variable_underparen,              // 20
    epsf_save_variable_slash,                   // 21
    epsf_save_variable_line,                    // 22
    epsf_save_variable_line,                    // 23
    epsf_save_variable_vertical_double_line,    // 24
    epsf_save_variable_horizontal_double_line,  // 25
    epsf_save_variable_uparrow,             // 26
    epsf_save_variable_downarrow,           // 27
    epsf_save_variable_updownarrow,         // 28
    epsf_save_variable_leftarrow,           // 29
    epsf_save_variable_rightarrow,          // 30
    epsf_save_variable_leftrightarrow,      // 31
    epsf_save_variable_division,                // 32
    epsf_save_variable_lbbracket,               // 33
    epsf_save_variable_rbbracket,               // 34
    epsf_save_variable_division,                // 35
    epsf_save_variable_backslash,               // 36
    epsf_save_variable_cross,                   // 37
    epsf_save_variable_frame,                   // 38
    epsf_save_variable_lopenbracket,            // 39
    epsf_save_variable_ropenbracket,            // 40
    epsf_save_variable_overtilde,               // 41
    epsf_save_variable_overhat,                 // 42
    epsf_save_variable_oint_arrow,              // 43
    epsf_save_variable_oint_arrow,              // 44
    epsf_save_variable_sright_lleft_arrows, // 45
    epsf_save_variable_lright_sleft_arrows, // 46
    epsf_save_variable_lright_lleft_arrows, // 47
    epsf_save_variable_sright_lleft_harpoons, // 48
    epsf_save_variable_lright_sleft_harpoons, // 49
    epsf_save_variable_lright_lleft_harpoons, // 50
    epsf_save_variable_leftharpoon_up,      // 51
    epsf_save_variable_leftharpoon_down,    // 52
    epsf_save_variable_rightharpoon_up,     // 53
    epsf_save_variable_rightharpoon_down,   // 54
    epsf_save_variable_angle_division,          // 55
    epsf_save_variable_angle_division,          // 56
    epsf_save_variable_vertical_triple_line,    // 57
    epsf_save_variable_horizontal_triple_line,  // 58
    epsf_save_variable_line,                    // 59 (draws nothing)
    epsf_save_variable_horizontal_double_line,  // 60
    epsf_save_variable_horizontal_double_line,  // 61
    epsf_save_variable_rsqrt,                   // 62
    epsf_save_variable_ulcorner,                // 63
    epsf_save_variable_urcorner,                // 64
    epsf_save_variable_llcorner,                // 65
    epsf_save_variable_lrcorner,                // 66
    epsf_save_variable_ullcorner,               // 67
    epsf_save_variable_ulrcorner,               // 68
    epsf_save_variable_underbbracket,       // 69
    epsf_save_variable_overbbracket,        // 70
    epsf_save_variable_underopenbracket,    // 71
    epsf_save_variable_overopenbracket,     // 72
    epsf_save_variable_underangle,          // 73
    epsf_save_variable_overangle,           // 74
    epsf_save_variable_undertriangle,       // 75
    epsf_save_variable_overtriangle,        // 76
    epsf_save_variable_underarc,            // 77
    epsf_save_variable_overarc,             // 78
    epsf_save_variable_oval,                // 79
    epsf_save_variable_rect,                // 80
    epsf_save_variable_dotted_line,         // 81
    epsf_save_variable_squaredotted_line,   // 82
    epsf_save_variable_rup_arrow,               // 83
    epsf_save_variable_rdown_arrow,             // 84
    epsf_save_variable_lup_arrow,               // 85
    epsf_save_variable_ldown_arrow,             // 86
    epsf_save_variable_lrup_arrow,              // 87
    epsf_save_variable_lrdown_arrow,            // 88
    epsf_save_variable_under_bracketline,   // 89
    epsf_save_variable_over_bracketline,    // 90
    epsf_save_variable_center_bracketline,  // 91
    epsf_save_variable_center_bracketline_center, // 92
    epsf_save_variable_wave_line,           // 93
    epsf_save_variable_diamond_line,        // 94
    epsf_save_variable_undefined,               // 95 unknown
    epsf_save_variable_undefined,               // 96
    nullptr,                                    // 97
};
// clang-format on

}  // namespace

EpsStretchyWriter StretchyWriterOf(std::int32_t kind) {
  return kind >= 0 && kind < kStretchyWriterCount ? epsf_save_variable_action[kind] : nullptr;
}

}  // namespace eps
