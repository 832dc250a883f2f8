/* The plain TeX grammar. Rules are listed in the order of their numbers:
   the actions are chosen by rule number, and "Parsing err at N." names it. */

%require "3.0"
%define api.prefix {C1_yy}
%define api.pure full
%define api.value.type {vorne::tex::TexValue}
%param {vorne::tex::TexParse& parse}

%code requires {
#include "export/tex/TexParse.h"
}

%code {
/* The stacks never grow: a formula nested deeper than they hold is refused.
   The generated parser keeps one entry spare, so it is given one more. */
#define YYINITDEPTH (vorne::tex::kParserStackDepth + 1)
#define YYMAXDEPTH (vorne::tex::kParserStackDepth + 1)

int C1_yylex(C1_YYSTYPE* value, vorne::tex::TexParse& parse) { return parse.NextToken(*value); }
void C1_yyerror(vorne::tex::TexParse& parse, const char* message) { parse.ParserError(message); }
}

/* Values dropped by error recovery or left when the parse stops. */
%destructor { parse.Discard($$); } <>

%token TK_TAB 38
%token TK_FUNCTION 279
%token TK_UNKNOWN_COMMAND 280
%token TK_NUMBER 293
%token TK_PRE_SUB 301
%token TK_PRE_SUP 302
%token TK_SUB 303
%token TK_SUP 304
%token TK_LIMITS_FIRST 307
%token TK_NOLIMITS_FIRST 308
%token TK_MATH_OPEN 317
%token TK_MATH_CLOSE 318
%token TK_LBRACE 319
%token TK_RBRACE 320
%token TK_START 321
%token TK_END 322
%token TK_FONT_NAME 346
%token TK_FACE_351 351
%token TK_FACE_352 352
%token TK_SPACE_0 389
%token TK_SPACE_1 390
%token TK_NEG_THIN_SPACE 397
%token TK_MARK_408 408
%token TK_MARK_409 409
%token TK_MARK_410 410
%token TK_MARK_411 411
%token TK_MARK_412 412
%token TK_MARK_413 413
%token TK_MARK_414 414
%token TK_APOSTROPHE 415
%token TK_BIGG_457 457
%token TK_BIGGL_458 458
%token TK_BIGGR_459 459
%token TK_BIGGM_460 460
%token TK_CHAR 479
%token TK_WIDE_CHAR 480
%token TK_SYMBOL 481
%token TK_WIDE_RUN 482
%token TK_CHAR_RUN 483
%token CMD_left 257 "\\left"
%token CMD_right 258 "\\right"
%token CMD_bleft 259 "\\bleft"
%token CMD_bright 260 "\\bright"
%token CMD_cleft 261 "\\cleft"
%token CMD_cright 262 "\\cright"
%token CMD_not 263 "\\not"
%token CMD_midbar 264 "\\midbar"
%token CMD_cr 265 "\\cr"
%token CMD_of 266 "\\of"
%token CMD_matrix 267 "\\matrix"
%token CMD_pmatrix 268 "\\pmatrix"
%token CMD_bordermatrix 269 "\\bordermatrix"
%token CMD_operatorname 270 "\\operatorname"
%token CMD_operatornamewithlimits 271 "\\operatornamewithlimits"
%token CMD_eqalign 272 "\\eqalign"
%token CMD_binom 273 "\\binom"
%token CMD_tbinom 274 "\\tbinom"
%token CMD_dbinom 275 "\\dbinom"
%token CMD_cases 276 "\\cases"
%token CMD_text 277 "\\text"
%token CMD_mathstyle 278 "\\mathstyle"
%token CMD_frac 281 "\\frac"
%token CMD_thickfrac 282 "\\thickfrac"
%token CMD_tfrac 283 "\\tfrac"
%token CMD_dfrac 284 "\\dfrac"
%token CMD_over 285 "\\over"
%token CMD_tover 286 "\\tover"
%token CMD_dover 287 "\\dover"
%token CMD_buildrel 288 "\\buildrel"
%token CMD_sqrt 289 "\\sqrt"
%token CMD_root 290 "\\root"
%token CMD_csqrt 291 "\\csqrt"
%token CMD_croot 292 "\\croot"
%token CMD_above 294 "\\above"
%token CMD_atop 295 "\\atop"
%token CMD_brace 296 "\\brace"
%token CMD_choose 297 "\\choose"
%token CMD_brack 298 "\\brack"
%token CMD_def 299 "\\def"
%token CMD_gdef 300 "\\gdef"
%token CMD_limits 305 "\\limits"
%token CMD_nolimits 306 "\\nolimits"
%token CMD_mathstrut 309 "\\mathstrut"
%token CMD_vphantom 310 "\\vphantom"
%token CMD_mid 311 "\\mid"
%token CMD_parallel 312 "\\parallel"
%token CMD_cmid 313 "\\cmid"
%token CMD_cparallel 314 "\\cparallel"
%token CMD_bmid 315 "\\bmid"
%token CMD_bparallel 316 "\\bparallel"
%token CMD_mathord 323 "\\mathord"
%token CMD_mathop 324 "\\mathop"
%token CMD_mathbin 325 "\\mathbin"
%token CMD_mathrel 326 "\\mathrel"
%token CMD_mathopen 327 "\\mathopen"
%token CMD_mathclose 328 "\\mathclose"
%token CMD_mathpunct 329 "\\mathpunct"
%token CMD_overbrace 330 "\\overbrace"
%token CMD_underbrace 331 "\\underbrace"
%token CMD_overbracket 332 "\\overbracket"
%token CMD_underbracket 333 "\\underbracket"
%token CMD_overparen 334 "\\overparen"
%token CMD_underparen 335 "\\underparen"
%token CMD_halign 336 "\\halign"
%token CMD_noalign 337 "\\noalign"
%token CMD_eqleft 338 "\\eqleft"
%token CMD_eqright 339 "\\eqright"
%token CMD_eqcenter 340 "\\eqcenter"
%token CMD_gather 341 "\\gather"
%token CMD_eqtop 342 "\\eqtop"
%token CMD_eqbase 343 "\\eqbase"
%token CMD_eqbottom 344 "\\eqbottom"
%token CMD_font 345 "\\font"
%token CMD_size 347 "\\size"
%token CMD_rm 348 "\\rm"
%token CMD_bf 349 "\\bf"
%token CMD_it 350 "\\it"
%token CMD_overleftarrow 353 "\\overleftarrow"
%token CMD_overrightarrow 354 "\\overrightarrow"
%token CMD_overleftrightarrow 355 "\\overleftrightarrow"
%token CMD_underleftarrow 356 "\\underleftarrow"
%token CMD_underrightarrow 357 "\\underrightarrow"
%token CMD_underleftrightarrow 358 "\\underleftrightarrow"
%token CMD_overline 359 "\\overline"
%token CMD_overeq 360 "\\overeq"
%token CMD_underline 361 "\\underline"
%token CMD_undereq 362 "\\undereq"
%token CMD_sum 363 "\\sum"
%token CMD_int 364 "\\int"
%token CMD_iint 365 "\\iint"
%token CMD_iiint 366 "\\iiint"
%token CMD_prod 367 "\\prod"
%token CMD_oint 368 "\\oint"
%token CMD_oiint 369 "\\oiint"
%token CMD_oiiint 370 "\\oiiint"
%token CMD_coprod 371 "\\coprod"
%token CMD_xint 372 "\\xint"
%token CMD_xiint 373 "\\xiint"
%token CMD_xiiint 374 "\\xiiint"
%token CMD_xoint 375 "\\xoint"
%token CMD_xoiint 376 "\\xoiint"
%token CMD_xoiiint 377 "\\xoiiint"
%token CMD_bigcap 378 "\\bigcap"
%token CMD_bigcup 379 "\\bigcup"
%token CMD_bigsqcup 380 "\\bigsqcup"
%token CMD_bigvee 381 "\\bigvee"
%token CMD_bigwedge 382 "\\bigwedge"
%token CMD_bigodot 383 "\\bigodot"
%token CMD_bigotimes 384 "\\bigotimes"
%token CMD_bigoplus 385 "\\bigoplus"
%token CMD_biguplus 386 "\\biguplus"
%token CMD_hfill 388 "\\hfill"
%token CMD_thinspace 391 "\\thinspace"
%token CMD_medspace 392 "\\medspace"
%token CMD_thickspace 393 "\\thickspace"
%token CMD_space 394 "\\space"
%token CMD_quad 395 "\\quad"
%token CMD_qquad 396 "\\qquad"
%token CMD_hat 398 "\\hat"
%token CMD_check 399 "\\check"
%token CMD_tilde 400 "\\tilde"
%token CMD_acute 401 "\\acute"
%token CMD_grave 402 "\\grave"
%token CMD_dot 403 "\\dot"
%token CMD_ddot 404 "\\ddot"
%token CMD_dddot 405 "\\dddot"
%token CMD_bar 406 "\\bar"
%token CMD_vec 407 "\\vec"
%token CMD_bprime 416 "\\bprime"
%token CMD_breve 417 "\\breve"
%token CMD_lparen 418 "\\lparen"
%token CMD_rparen 419 "\\rparen"
%token CMD_lbracket 420 "\\lbracket"
%token CMD_rbracket 421 "\\rbracket"
%token CMD_lbrace 422 "\\lbrace"
%token CMD_rbrace 423 "\\rbrace"
%token CMD_slash 424 "\\slash"
%token CMD_langle 425 "\\langle"
%token CMD_rangle 426 "\\rangle"
%token CMD_vert 427 "\\vert"
%token CMD_dvert 428 "\\dvert"
%token CMD_lfloor 429 "\\lfloor"
%token CMD_rfloor 430 "\\rfloor"
%token CMD_lceil 431 "\\lceil"
%token CMD_rceil 432 "\\rceil"
%token CMD_diag 433 "\\diag"
%token CMD_tdiag 434 "\\tdiag"
%token CMD_lopenbracket 435 "\\lopenbracket"
%token CMD_ropenbracket 436 "\\ropenbracket"
%token CMD_fullstyle 437 "\\fullstyle"
%token CMD_scriptstyle 438 "\\scriptstyle"
%token CMD_scriptscriptstyle 439 "\\scriptscriptstyle"
%token CMD_symbolstyle 440 "\\symbolstyle"
%token CMD_scriptsymbolstyle 441 "\\scriptsymbolstyle"
%token CMD_longleftarrow 442 "\\longleftarrow"
%token CMD_longrightarrow 443 "\\longrightarrow"
%token CMD_longleftrightarrow 444 "\\longleftrightarrow"
%token CMD_big 445 "\\big"
%token CMD_bigl 446 "\\bigl"
%token CMD_bigr 447 "\\bigr"
%token CMD_bigm 448 "\\bigm"
%token CMD_Big 449 "\\Big"
%token CMD_Bigl 450 "\\Bigl"
%token CMD_Bigr 451 "\\Bigr"
%token CMD_Bigm 452 "\\Bigm"
%token CMD_bigg 453 "\\bigg"
%token CMD_biggl 454 "\\biggl"
%token CMD_biggr 455 "\\biggr"
%token CMD_biggm 456 "\\biggm"
%token CMD_atopwithdelims 461 "\\atopwithdelims"
%token CMD_overwithdelims 462 "\\overwithdelims"
%token CMD_abovewithdelims 463 "\\abovewithdelims"
%token CMD_division 464 "\\division"
%token CMD_widehat 465 "\\widehat"
%token CMD_widetriangle 466 "\\widetriangle"
%token CMD_lbbracket 467 "\\lbbracket"
%token CMD_rbbracket 468 "\\rbbracket"
%token CMD_rdivision 469 "\\rdivision"
%token CMD_struct 470 "\\struct"
%token CMD_skew 471 "\\skew"
%token CMD_vfill 472 "\\vfill"
%token CMD_textstyle 474 "\\textstyle"
%token CMD_displaylines 475 "\\displaylines"
%token CMD_displaystyle 476 "\\displaystyle"
%token CMD_eqalignno 477 "\\eqalignno"
%token CMD_leqalignno 478 "\\leqalignno"
%token CMD_H 484 "\\H"
%token CMD_circdot 485 "\\circdot"
%token CMD_degree 486 "\\degree"

%start formula

%%

formula:
     formula_open formula_close { if (!parse.Reduce(1, $$, &$1, yylen)) YYABORT; }
    | formula_open rows formula_close { if (!parse.Reduce(2, $$, &$1, yylen)) YYABORT; }
    | formula_open error formula_close { yyerrok; yyclearin; if (!parse.Reduce(3, $$, &$1, yylen)) YYABORT; }
    ;

formula_open:
     TK_START { if (!parse.Reduce(4, $$, &$1, yylen)) YYABORT; }
    ;

formula_close:
     TK_END { if (!parse.Reduce(5, $$, &$1, yylen)) YYABORT; }
    ;

math_group:
     math_open math_close { if (!parse.Reduce(6, $$, &$1, yylen)) YYABORT; }
    | math_open rows math_close { if (!parse.Reduce(7, $$, &$1, yylen)) YYABORT; }
    | math_open error math_close { yyerrok; yyclearin; if (!parse.Reduce(8, $$, &$1, yylen)) YYABORT; }
    ;

group:
     group_open group_close { if (!parse.Reduce(9, $$, &$1, yylen)) YYABORT; }
    | group_open rows group_close { if (!parse.Reduce(10, $$, &$1, yylen)) YYABORT; }
    | "\\mathstyle" group { if (!parse.Reduce(11, $$, &$1, yylen)) YYABORT; }
    | "\\text" group { if (!parse.Reduce(12, $$, &$1, yylen)) YYABORT; }
    | "\\fullstyle" group { if (!parse.Reduce(13, $$, &$1, yylen)) YYABORT; }
    | "\\scriptstyle" group { if (!parse.Reduce(14, $$, &$1, yylen)) YYABORT; }
    | "\\scriptscriptstyle" group { if (!parse.Reduce(15, $$, &$1, yylen)) YYABORT; }
    | "\\symbolstyle" group { if (!parse.Reduce(16, $$, &$1, yylen)) YYABORT; }
    | "\\scriptsymbolstyle" group { if (!parse.Reduce(17, $$, &$1, yylen)) YYABORT; }
    | "\\noalign" group { if (!parse.Reduce(18, $$, &$1, yylen)) YYABORT; }
    | "\\eqalign" group { if (!parse.Reduce(19, $$, &$1, yylen)) YYABORT; }
    | "\\eqleft" group { if (!parse.Reduce(20, $$, &$1, yylen)) YYABORT; }
    | "\\eqright" group { if (!parse.Reduce(21, $$, &$1, yylen)) YYABORT; }
    | "\\eqcenter" group { if (!parse.Reduce(22, $$, &$1, yylen)) YYABORT; }
    | "\\gather" group { if (!parse.Reduce(23, $$, &$1, yylen)) YYABORT; }
    | "\\eqtop" group { if (!parse.Reduce(24, $$, &$1, yylen)) YYABORT; }
    | "\\eqbase" group { if (!parse.Reduce(25, $$, &$1, yylen)) YYABORT; }
    | "\\eqbottom" group { if (!parse.Reduce(26, $$, &$1, yylen)) YYABORT; }
    | group_open error group_close { yyerrok; yyclearin; if (!parse.Reduce(27, $$, &$1, yylen)) YYABORT; }
    ;

math_open:
     TK_MATH_OPEN { if (!parse.Reduce(28, $$, &$1, yylen)) YYABORT; }
    ;

math_close:
     TK_MATH_CLOSE { if (!parse.Reduce(29, $$, &$1, yylen)) YYABORT; }
    ;

group_open:
     TK_LBRACE { if (!parse.Reduce(30, $$, &$1, yylen)) YYABORT; }
    ;

group_close:
     TK_RBRACE { if (!parse.Reduce(31, $$, &$1, yylen)) YYABORT; }
    ;

rows:
     item_list { if (!parse.Reduce(32, $$, &$1, yylen)) YYABORT; }
    | row_breaks item_list { if (!parse.Reduce(33, $$, &$1, yylen)) YYABORT; }
    | rows row_breaks item_list { if (!parse.Reduce(34, $$, &$1, yylen)) YYABORT; }
    ;

row_breaks:
     "\\cr" { if (!parse.Reduce(35, $$, &$1, yylen)) YYABORT; }
    | row_breaks "\\cr" { if (!parse.Reduce(36, $$, &$1, yylen)) YYABORT; }
    ;

item_list:
     item { if (!parse.Reduce(37, $$, &$1, yylen)) YYABORT; }
    | item_list item { if (!parse.Reduce(38, $$, &$1, yylen)) YYABORT; }
    ;

item:
     atom { if (!parse.Reduce(39, $$, &$1, yylen)) YYABORT; }
    | accented { if (!parse.Reduce(40, $$, &$1, yylen)) YYABORT; }
    | sized_atom { if (!parse.Reduce(41, $$, &$1, yylen)) YYABORT; }
    | space { if (!parse.Reduce(42, $$, &$1, yylen)) YYABORT; }
    | alignment_item { if (!parse.Reduce(43, $$, &$1, yylen)) YYABORT; }
    | group { if (!parse.Reduce(44, $$, &$1, yylen)) YYABORT; }
    | math_group { if (!parse.Reduce(45, $$, &$1, yylen)) YYABORT; }
    | font_switch { if (!parse.Reduce(46, $$, &$1, yylen)) YYABORT; }
    | long_arrow { if (!parse.Reduce(47, $$, &$1, yylen)) YYABORT; }
    | infix_operator { if (!parse.Reduce(48, $$, &$1, yylen)) YYABORT; }
    | operator_construct { if (!parse.Reduce(49, $$, &$1, yylen)) YYABORT; }
    | script_construct { if (!parse.Reduce(50, $$, &$1, yylen)) YYABORT; }
    | command_construct { if (!parse.Reduce(51, $$, &$1, yylen)) YYABORT; }
    ;

operand:
     group { if (!parse.Reduce(52, $$, &$1, yylen)) YYABORT; }
    | atom { if (!parse.Reduce(53, $$, &$1, yylen)) YYABORT; }
    | accented { if (!parse.Reduce(54, $$, &$1, yylen)) YYABORT; }
    | space { if (!parse.Reduce(55, $$, &$1, yylen)) YYABORT; }
    | alignment_item { if (!parse.Reduce(56, $$, &$1, yylen)) YYABORT; }
    | command_construct { if (!parse.Reduce(57, $$, &$1, yylen)) YYABORT; }
    | sized_atom { if (!parse.Reduce(58, $$, &$1, yylen)) YYABORT; }
    ;

font_switch:
     TK_FONT_NAME { if (!parse.Reduce(59, $$, &$1, yylen)) YYABORT; }
    | "\\size" { if (!parse.Reduce(60, $$, &$1, yylen)) YYABORT; }
    | "\\rm" { if (!parse.Reduce(61, $$, &$1, yylen)) YYABORT; }
    | "\\bf" { if (!parse.Reduce(62, $$, &$1, yylen)) YYABORT; }
    | "\\it" { if (!parse.Reduce(63, $$, &$1, yylen)) YYABORT; }
    | TK_FACE_351 { if (!parse.Reduce(64, $$, &$1, yylen)) YYABORT; }
    | TK_FACE_352 { if (!parse.Reduce(65, $$, &$1, yylen)) YYABORT; }
    ;

atom:
     TK_CHAR { if (!parse.Reduce(66, $$, &$1, yylen)) YYABORT; }
    | TK_CHAR_RUN { if (!parse.Reduce(67, $$, &$1, yylen)) YYABORT; }
    | TK_WIDE_CHAR { if (!parse.Reduce(68, $$, &$1, yylen)) YYABORT; }
    | TK_WIDE_RUN { if (!parse.Reduce(69, $$, &$1, yylen)) YYABORT; }
    | TK_FUNCTION { if (!parse.Reduce(70, $$, &$1, yylen)) YYABORT; }
    | TK_UNKNOWN_COMMAND { if (!parse.Reduce(71, $$, &$1, yylen)) YYABORT; }
    | TK_SYMBOL { if (!parse.Reduce(72, $$, &$1, yylen)) YYABORT; }
    | "\\mathstrut" { if (!parse.Reduce(73, $$, &$1, yylen)) YYABORT; }
    ;

space:
     TK_NEG_THIN_SPACE { if (!parse.Reduce(74, $$, &$1, yylen)) YYABORT; }
    | TK_SPACE_0 { if (!parse.Reduce(75, $$, &$1, yylen)) YYABORT; }
    | TK_SPACE_1 { if (!parse.Reduce(76, $$, &$1, yylen)) YYABORT; }
    | "\\thinspace" { if (!parse.Reduce(77, $$, &$1, yylen)) YYABORT; }
    | "\\medspace" { if (!parse.Reduce(78, $$, &$1, yylen)) YYABORT; }
    | "\\thickspace" { if (!parse.Reduce(79, $$, &$1, yylen)) YYABORT; }
    | "\\space" { if (!parse.Reduce(80, $$, &$1, yylen)) YYABORT; }
    | "\\quad" { if (!parse.Reduce(81, $$, &$1, yylen)) YYABORT; }
    | "\\qquad" { if (!parse.Reduce(82, $$, &$1, yylen)) YYABORT; }
    ;

long_arrow:
     "\\longleftarrow" { if (!parse.Reduce(83, $$, &$1, yylen)) YYABORT; }
    | "\\longrightarrow" { if (!parse.Reduce(84, $$, &$1, yylen)) YYABORT; }
    | "\\longleftrightarrow" { if (!parse.Reduce(85, $$, &$1, yylen)) YYABORT; }
    ;

large_operator:
     "\\sum" { if (!parse.Reduce(86, $$, &$1, yylen)) YYABORT; }
    | "\\int" { if (!parse.Reduce(87, $$, &$1, yylen)) YYABORT; }
    | "\\iint" { if (!parse.Reduce(88, $$, &$1, yylen)) YYABORT; }
    | "\\iiint" { if (!parse.Reduce(89, $$, &$1, yylen)) YYABORT; }
    | "\\oint" { if (!parse.Reduce(90, $$, &$1, yylen)) YYABORT; }
    | "\\oiint" { if (!parse.Reduce(91, $$, &$1, yylen)) YYABORT; }
    | "\\oiiint" { if (!parse.Reduce(92, $$, &$1, yylen)) YYABORT; }
    | "\\prod" { if (!parse.Reduce(93, $$, &$1, yylen)) YYABORT; }
    | "\\coprod" { if (!parse.Reduce(94, $$, &$1, yylen)) YYABORT; }
    | "\\bigcap" { if (!parse.Reduce(95, $$, &$1, yylen)) YYABORT; }
    | "\\bigcup" { if (!parse.Reduce(96, $$, &$1, yylen)) YYABORT; }
    | "\\bigsqcup" { if (!parse.Reduce(97, $$, &$1, yylen)) YYABORT; }
    | "\\bigvee" { if (!parse.Reduce(98, $$, &$1, yylen)) YYABORT; }
    | "\\bigwedge" { if (!parse.Reduce(99, $$, &$1, yylen)) YYABORT; }
    | "\\bigodot" { if (!parse.Reduce(100, $$, &$1, yylen)) YYABORT; }
    | "\\bigotimes" { if (!parse.Reduce(101, $$, &$1, yylen)) YYABORT; }
    | "\\bigoplus" { if (!parse.Reduce(102, $$, &$1, yylen)) YYABORT; }
    | "\\biguplus" { if (!parse.Reduce(103, $$, &$1, yylen)) YYABORT; }
    | "\\xint" { if (!parse.Reduce(104, $$, &$1, yylen)) YYABORT; }
    | "\\xiint" { if (!parse.Reduce(105, $$, &$1, yylen)) YYABORT; }
    | "\\xiiint" { if (!parse.Reduce(106, $$, &$1, yylen)) YYABORT; }
    | "\\xoint" { if (!parse.Reduce(107, $$, &$1, yylen)) YYABORT; }
    | "\\xoiint" { if (!parse.Reduce(108, $$, &$1, yylen)) YYABORT; }
    | "\\xoiiint" { if (!parse.Reduce(109, $$, &$1, yylen)) YYABORT; }
    ;

sized_atom:
     "\\big" atom { if (!parse.Reduce(110, $$, &$1, yylen)) YYABORT; }
    | "\\Big" atom { if (!parse.Reduce(111, $$, &$1, yylen)) YYABORT; }
    | "\\bigg" atom { if (!parse.Reduce(112, $$, &$1, yylen)) YYABORT; }
    | TK_BIGG_457 atom { if (!parse.Reduce(113, $$, &$1, yylen)) YYABORT; }
    | "\\bigm" atom { if (!parse.Reduce(114, $$, &$1, yylen)) YYABORT; }
    | "\\Bigm" atom { if (!parse.Reduce(115, $$, &$1, yylen)) YYABORT; }
    | "\\biggm" atom { if (!parse.Reduce(116, $$, &$1, yylen)) YYABORT; }
    | TK_BIGGM_460 atom { if (!parse.Reduce(117, $$, &$1, yylen)) YYABORT; }
    ;

delimiter:
     "\\lparen" { if (!parse.Reduce(118, $$, &$1, yylen)) YYABORT; }
    | "\\rparen" { if (!parse.Reduce(119, $$, &$1, yylen)) YYABORT; }
    | "\\lbracket" { if (!parse.Reduce(120, $$, &$1, yylen)) YYABORT; }
    | "\\rbracket" { if (!parse.Reduce(121, $$, &$1, yylen)) YYABORT; }
    | "\\lbbracket" { if (!parse.Reduce(122, $$, &$1, yylen)) YYABORT; }
    | "\\rbbracket" { if (!parse.Reduce(123, $$, &$1, yylen)) YYABORT; }
    | "\\lbrace" { if (!parse.Reduce(124, $$, &$1, yylen)) YYABORT; }
    | "\\rbrace" { if (!parse.Reduce(125, $$, &$1, yylen)) YYABORT; }
    | "\\langle" { if (!parse.Reduce(126, $$, &$1, yylen)) YYABORT; }
    | "\\rangle" { if (!parse.Reduce(127, $$, &$1, yylen)) YYABORT; }
    | "\\vert" { if (!parse.Reduce(128, $$, &$1, yylen)) YYABORT; }
    | "\\dvert" { if (!parse.Reduce(129, $$, &$1, yylen)) YYABORT; }
    | "\\lfloor" { if (!parse.Reduce(130, $$, &$1, yylen)) YYABORT; }
    | "\\rfloor" { if (!parse.Reduce(131, $$, &$1, yylen)) YYABORT; }
    | "\\lceil" { if (!parse.Reduce(132, $$, &$1, yylen)) YYABORT; }
    | "\\rceil" { if (!parse.Reduce(133, $$, &$1, yylen)) YYABORT; }
    | "\\lopenbracket" { if (!parse.Reduce(134, $$, &$1, yylen)) YYABORT; }
    | "\\ropenbracket" { if (!parse.Reduce(135, $$, &$1, yylen)) YYABORT; }
    ;

alignment_item:
     TK_TAB { if (!parse.Reduce(136, $$, &$1, yylen)) YYABORT; }
    | "\\hfill" { if (!parse.Reduce(137, $$, &$1, yylen)) YYABORT; }
    ;

limits_at_start:
     TK_LIMITS_FIRST { if (!parse.Reduce(138, $$, &$1, yylen)) YYABORT; }
    | TK_NOLIMITS_FIRST { if (!parse.Reduce(139, $$, &$1, yylen)) YYABORT; }
    ;

limits_switch:
     "\\limits" { if (!parse.Reduce(140, $$, &$1, yylen)) YYABORT; }
    | "\\nolimits" { if (!parse.Reduce(141, $$, &$1, yylen)) YYABORT; }
    ;

accent_mark:
     "\\hat" { if (!parse.Reduce(142, $$, &$1, yylen)) YYABORT; }
    | "\\check" { if (!parse.Reduce(143, $$, &$1, yylen)) YYABORT; }
    | "\\tilde" { if (!parse.Reduce(144, $$, &$1, yylen)) YYABORT; }
    | "\\acute" { if (!parse.Reduce(145, $$, &$1, yylen)) YYABORT; }
    | "\\grave" { if (!parse.Reduce(146, $$, &$1, yylen)) YYABORT; }
    | "\\dot" { if (!parse.Reduce(147, $$, &$1, yylen)) YYABORT; }
    | "\\ddot" { if (!parse.Reduce(148, $$, &$1, yylen)) YYABORT; }
    | "\\dddot" { if (!parse.Reduce(149, $$, &$1, yylen)) YYABORT; }
    | "\\bar" { if (!parse.Reduce(150, $$, &$1, yylen)) YYABORT; }
    | "\\vec" { if (!parse.Reduce(151, $$, &$1, yylen)) YYABORT; }
    | "\\breve" { if (!parse.Reduce(152, $$, &$1, yylen)) YYABORT; }
    | "\\not" { if (!parse.Reduce(153, $$, &$1, yylen)) YYABORT; }
    | "\\midbar" { if (!parse.Reduce(154, $$, &$1, yylen)) YYABORT; }
    | "\\bprime" { if (!parse.Reduce(155, $$, &$1, yylen)) YYABORT; }
    ;

postfix_mark:
     TK_MARK_408 { if (!parse.Reduce(156, $$, &$1, yylen)) YYABORT; }
    | TK_MARK_409 { if (!parse.Reduce(157, $$, &$1, yylen)) YYABORT; }
    | TK_MARK_410 { if (!parse.Reduce(158, $$, &$1, yylen)) YYABORT; }
    | TK_MARK_411 { if (!parse.Reduce(159, $$, &$1, yylen)) YYABORT; }
    | TK_MARK_412 { if (!parse.Reduce(160, $$, &$1, yylen)) YYABORT; }
    | TK_MARK_413 { if (!parse.Reduce(161, $$, &$1, yylen)) YYABORT; }
    | TK_MARK_414 { if (!parse.Reduce(162, $$, &$1, yylen)) YYABORT; }
    | TK_APOSTROPHE { if (!parse.Reduce(163, $$, &$1, yylen)) YYABORT; }
    ;

left_delimiter_command:
     "\\left" { if (!parse.Reduce(164, $$, &$1, yylen)) YYABORT; }
    | "\\bleft" { if (!parse.Reduce(165, $$, &$1, yylen)) YYABORT; }
    | "\\cleft" { if (!parse.Reduce(166, $$, &$1, yylen)) YYABORT; }
    | "\\bigl" { if (!parse.Reduce(167, $$, &$1, yylen)) YYABORT; }
    | "\\Bigl" { if (!parse.Reduce(168, $$, &$1, yylen)) YYABORT; }
    | "\\biggl" { if (!parse.Reduce(169, $$, &$1, yylen)) YYABORT; }
    | TK_BIGGL_458 { if (!parse.Reduce(170, $$, &$1, yylen)) YYABORT; }
    ;

right_delimiter_command:
     "\\right" { if (!parse.Reduce(171, $$, &$1, yylen)) YYABORT; }
    | "\\bright" { if (!parse.Reduce(172, $$, &$1, yylen)) YYABORT; }
    | "\\cright" { if (!parse.Reduce(173, $$, &$1, yylen)) YYABORT; }
    | "\\bigr" { if (!parse.Reduce(174, $$, &$1, yylen)) YYABORT; }
    | "\\Bigr" { if (!parse.Reduce(175, $$, &$1, yylen)) YYABORT; }
    | "\\biggr" { if (!parse.Reduce(176, $$, &$1, yylen)) YYABORT; }
    | TK_BIGGR_459 { if (!parse.Reduce(177, $$, &$1, yylen)) YYABORT; }
    ;

wide_accent:
     "\\widehat" { if (!parse.Reduce(178, $$, &$1, yylen)) YYABORT; }
    | "\\widetriangle" { if (!parse.Reduce(179, $$, &$1, yylen)) YYABORT; }
    ;

accent_base:
     group { if (!parse.Reduce(180, $$, &$1, yylen)) YYABORT; }
    | atom { if (!parse.Reduce(181, $$, &$1, yylen)) YYABORT; }
    ;

accented:
     accent_base postfix_mark { if (!parse.Reduce(182, $$, &$1, yylen)) YYABORT; }
    | accent_mark accent_base { if (!parse.Reduce(183, $$, &$1, yylen)) YYABORT; }
    ;

infix_operator:
     "\\mid" { if (!parse.Reduce(184, $$, &$1, yylen)) YYABORT; }
    | "\\parallel" { if (!parse.Reduce(185, $$, &$1, yylen)) YYABORT; }
    | "\\bmid" { if (!parse.Reduce(186, $$, &$1, yylen)) YYABORT; }
    | "\\bparallel" { if (!parse.Reduce(187, $$, &$1, yylen)) YYABORT; }
    | "\\cmid" { if (!parse.Reduce(188, $$, &$1, yylen)) YYABORT; }
    | "\\cparallel" { if (!parse.Reduce(189, $$, &$1, yylen)) YYABORT; }
    | "\\slash" { if (!parse.Reduce(190, $$, &$1, yylen)) YYABORT; }
    | "\\diag" { if (!parse.Reduce(191, $$, &$1, yylen)) YYABORT; }
    | "\\tdiag" { if (!parse.Reduce(192, $$, &$1, yylen)) YYABORT; }
    | "\\over" { if (!parse.Reduce(193, $$, &$1, yylen)) YYABORT; }
    | "\\dover" { if (!parse.Reduce(194, $$, &$1, yylen)) YYABORT; }
    | "\\tover" { if (!parse.Reduce(195, $$, &$1, yylen)) YYABORT; }
    | "\\above" TK_NUMBER { if (!parse.Reduce(196, $$, &$1, yylen)) YYABORT; }
    | "\\atop" { if (!parse.Reduce(197, $$, &$1, yylen)) YYABORT; }
    | "\\brace" { if (!parse.Reduce(198, $$, &$1, yylen)) YYABORT; }
    | "\\choose" { if (!parse.Reduce(199, $$, &$1, yylen)) YYABORT; }
    | "\\brack" { if (!parse.Reduce(200, $$, &$1, yylen)) YYABORT; }
    ;

operator_construct:
     large_operator { if (!parse.Reduce(201, $$, &$1, yylen)) YYABORT; }
    | large_operator TK_SUB operand { if (!parse.Reduce(202, $$, &$1, yylen)) YYABORT; }
    | large_operator TK_SUB operand TK_SUP operand { if (!parse.Reduce(203, $$, &$1, yylen)) YYABORT; }
    | large_operator TK_SUP operand TK_SUB operand { if (!parse.Reduce(204, $$, &$1, yylen)) YYABORT; }
    | large_operator limits_switch TK_SUB operand { if (!parse.Reduce(205, $$, &$1, yylen)) YYABORT; }
    | large_operator limits_switch TK_SUB operand TK_SUP operand { if (!parse.Reduce(206, $$, &$1, yylen)) YYABORT; }
    | large_operator limits_switch TK_SUP operand TK_SUB operand { if (!parse.Reduce(207, $$, &$1, yylen)) YYABORT; }
    ;

script_construct:
     operand "\\atopwithdelims" delimiter delimiter operand { if (!parse.Reduce(208, $$, &$1, yylen)) YYABORT; }
    | operand "\\overwithdelims" delimiter delimiter operand { if (!parse.Reduce(209, $$, &$1, yylen)) YYABORT; }
    | operand "\\abovewithdelims" delimiter delimiter TK_NUMBER operand { if (!parse.Reduce(210, $$, &$1, yylen)) YYABORT; }
    | TK_PRE_SUB operand TK_SUP operand { if (!parse.Reduce(211, $$, &$1, yylen)) YYABORT; }
    | TK_PRE_SUP operand TK_SUB operand { if (!parse.Reduce(212, $$, &$1, yylen)) YYABORT; }
    | TK_PRE_SUB operand { if (!parse.Reduce(213, $$, &$1, yylen)) YYABORT; }
    | TK_PRE_SUP operand { if (!parse.Reduce(214, $$, &$1, yylen)) YYABORT; }
    | limits_at_start TK_SUB operand TK_SUP operand { if (!parse.Reduce(215, $$, &$1, yylen)) YYABORT; }
    | limits_at_start TK_SUP operand TK_SUB operand { if (!parse.Reduce(216, $$, &$1, yylen)) YYABORT; }
    | limits_at_start TK_SUB operand { if (!parse.Reduce(217, $$, &$1, yylen)) YYABORT; }
    | limits_at_start TK_SUP operand { if (!parse.Reduce(218, $$, &$1, yylen)) YYABORT; }
    | "\\operatorname" group TK_SUB operand TK_SUP operand { if (!parse.Reduce(219, $$, &$1, yylen)) YYABORT; }
    | "\\operatorname" group TK_SUP operand TK_SUB operand { if (!parse.Reduce(220, $$, &$1, yylen)) YYABORT; }
    | "\\operatorname" group TK_SUP operand { if (!parse.Reduce(221, $$, &$1, yylen)) YYABORT; }
    | "\\operatorname" group TK_SUB operand { if (!parse.Reduce(222, $$, &$1, yylen)) YYABORT; }
    | "\\operatornamewithlimits" group TK_SUP operand TK_SUB operand { if (!parse.Reduce(223, $$, &$1, yylen)) YYABORT; }
    | "\\operatornamewithlimits" group TK_SUB operand TK_SUP operand { if (!parse.Reduce(224, $$, &$1, yylen)) YYABORT; }
    | "\\operatornamewithlimits" group TK_SUP operand { if (!parse.Reduce(225, $$, &$1, yylen)) YYABORT; }
    | "\\operatornamewithlimits" group TK_SUB operand { if (!parse.Reduce(226, $$, &$1, yylen)) YYABORT; }
    | operand TK_SUP operand TK_SUB operand { if (!parse.Reduce(227, $$, &$1, yylen)) YYABORT; }
    | operand TK_SUB operand TK_SUP operand { if (!parse.Reduce(228, $$, &$1, yylen)) YYABORT; }
    | operand TK_SUB operand { if (!parse.Reduce(229, $$, &$1, yylen)) YYABORT; }
    | operand TK_SUP operand { if (!parse.Reduce(230, $$, &$1, yylen)) YYABORT; }
    | operand limits_switch TK_SUB operand TK_SUP operand { if (!parse.Reduce(231, $$, &$1, yylen)) YYABORT; }
    | operand limits_switch TK_SUP operand TK_SUB operand { if (!parse.Reduce(232, $$, &$1, yylen)) YYABORT; }
    | operand limits_switch TK_SUB operand { if (!parse.Reduce(233, $$, &$1, yylen)) YYABORT; }
    | operand limits_switch TK_SUP operand { if (!parse.Reduce(234, $$, &$1, yylen)) YYABORT; }
    | "\\division" operand { if (!parse.Reduce(235, $$, &$1, yylen)) YYABORT; }
    | "\\division" operand TK_SUP operand { if (!parse.Reduce(236, $$, &$1, yylen)) YYABORT; }
    | "\\division" operand limits_switch TK_SUP operand { if (!parse.Reduce(237, $$, &$1, yylen)) YYABORT; }
    | "\\rdivision" operand { if (!parse.Reduce(238, $$, &$1, yylen)) YYABORT; }
    | "\\rdivision" operand TK_SUB operand { if (!parse.Reduce(239, $$, &$1, yylen)) YYABORT; }
    | "\\rdivision" operand limits_switch TK_SUB operand { if (!parse.Reduce(240, $$, &$1, yylen)) YYABORT; }
    | "\\mathord" operand { if (!parse.Reduce(241, $$, &$1, yylen)) YYABORT; }
    | "\\mathop" operand { if (!parse.Reduce(242, $$, &$1, yylen)) YYABORT; }
    | "\\mathbin" operand { if (!parse.Reduce(243, $$, &$1, yylen)) YYABORT; }
    | "\\mathrel" operand { if (!parse.Reduce(244, $$, &$1, yylen)) YYABORT; }
    | "\\mathopen" operand { if (!parse.Reduce(245, $$, &$1, yylen)) YYABORT; }
    | "\\mathclose" operand { if (!parse.Reduce(246, $$, &$1, yylen)) YYABORT; }
    | "\\mathpunct" operand { if (!parse.Reduce(247, $$, &$1, yylen)) YYABORT; }
    | "\\mathop" operand limits_switch TK_SUP operand { if (!parse.Reduce(248, $$, &$1, yylen)) YYABORT; }
    | "\\mathop" operand limits_switch TK_SUB operand { if (!parse.Reduce(249, $$, &$1, yylen)) YYABORT; }
    | "\\mathop" operand limits_switch TK_SUB operand TK_SUP operand { if (!parse.Reduce(250, $$, &$1, yylen)) YYABORT; }
    | "\\mathop" operand limits_switch TK_SUP operand TK_SUB operand { if (!parse.Reduce(251, $$, &$1, yylen)) YYABORT; }
    | "\\mathop" operand TK_SUP operand { if (!parse.Reduce(252, $$, &$1, yylen)) YYABORT; }
    | "\\mathop" operand TK_SUB operand { if (!parse.Reduce(253, $$, &$1, yylen)) YYABORT; }
    | "\\mathop" operand TK_SUB operand TK_SUP operand { if (!parse.Reduce(254, $$, &$1, yylen)) YYABORT; }
    | "\\mathop" operand TK_SUP operand TK_SUB operand { if (!parse.Reduce(255, $$, &$1, yylen)) YYABORT; }
    | long_arrow TK_SUP operand TK_SUB operand { if (!parse.Reduce(256, $$, &$1, yylen)) YYABORT; }
    | long_arrow TK_SUB operand TK_SUP operand { if (!parse.Reduce(257, $$, &$1, yylen)) YYABORT; }
    | long_arrow TK_SUP operand { if (!parse.Reduce(258, $$, &$1, yylen)) YYABORT; }
    | long_arrow TK_SUB operand { if (!parse.Reduce(259, $$, &$1, yylen)) YYABORT; }
    | long_arrow limits_switch TK_SUP operand TK_SUB operand { if (!parse.Reduce(260, $$, &$1, yylen)) YYABORT; }
    | long_arrow limits_switch TK_SUB operand TK_SUP operand { if (!parse.Reduce(261, $$, &$1, yylen)) YYABORT; }
    | long_arrow limits_switch TK_SUP operand { if (!parse.Reduce(262, $$, &$1, yylen)) YYABORT; }
    | long_arrow limits_switch TK_SUB operand { if (!parse.Reduce(263, $$, &$1, yylen)) YYABORT; }
    | "\\overbrace" operand { if (!parse.Reduce(264, $$, &$1, yylen)) YYABORT; }
    | "\\overbrace" operand TK_SUP operand { if (!parse.Reduce(265, $$, &$1, yylen)) YYABORT; }
    | "\\underbrace" operand { if (!parse.Reduce(266, $$, &$1, yylen)) YYABORT; }
    | "\\underbrace" operand TK_SUB operand { if (!parse.Reduce(267, $$, &$1, yylen)) YYABORT; }
    | wide_accent operand { if (!parse.Reduce(268, $$, &$1, yylen)) YYABORT; }
    ;

command_construct:
     "\\binom" operand operand { if (!parse.Reduce(269, $$, &$1, yylen)) YYABORT; }
    | "\\tbinom" operand operand { if (!parse.Reduce(270, $$, &$1, yylen)) YYABORT; }
    | "\\dbinom" operand operand { if (!parse.Reduce(271, $$, &$1, yylen)) YYABORT; }
    | "\\sqrt" operand { if (!parse.Reduce(272, $$, &$1, yylen)) YYABORT; }
    | "\\root" item_list "\\of" operand { if (!parse.Reduce(273, $$, &$1, yylen)) YYABORT; }
    | "\\csqrt" operand { if (!parse.Reduce(274, $$, &$1, yylen)) YYABORT; }
    | "\\croot" item_list "\\of" operand { if (!parse.Reduce(275, $$, &$1, yylen)) YYABORT; }
    | left_delimiter_command delimiter operand right_delimiter_command delimiter { if (!parse.Reduce(276, $$, &$1, yylen)) YYABORT; }
    | left_delimiter_command "\\dot" operand right_delimiter_command delimiter { if (!parse.Reduce(277, $$, &$1, yylen)) YYABORT; }
    | left_delimiter_command delimiter operand right_delimiter_command "\\dot" { if (!parse.Reduce(278, $$, &$1, yylen)) YYABORT; }
    | "\\cases" group { if (!parse.Reduce(279, $$, &$1, yylen)) YYABORT; }
    | "\\frac" operand operand { if (!parse.Reduce(280, $$, &$1, yylen)) YYABORT; }
    | "\\thickfrac" operand operand { if (!parse.Reduce(281, $$, &$1, yylen)) YYABORT; }
    | "\\dfrac" operand operand { if (!parse.Reduce(282, $$, &$1, yylen)) YYABORT; }
    | "\\tfrac" operand operand { if (!parse.Reduce(283, $$, &$1, yylen)) YYABORT; }
    | "\\overleftarrow" operand { if (!parse.Reduce(284, $$, &$1, yylen)) YYABORT; }
    | "\\overrightarrow" operand { if (!parse.Reduce(285, $$, &$1, yylen)) YYABORT; }
    | "\\overleftrightarrow" operand { if (!parse.Reduce(286, $$, &$1, yylen)) YYABORT; }
    | "\\underleftarrow" operand { if (!parse.Reduce(287, $$, &$1, yylen)) YYABORT; }
    | "\\underrightarrow" operand { if (!parse.Reduce(288, $$, &$1, yylen)) YYABORT; }
    | "\\underleftrightarrow" operand { if (!parse.Reduce(289, $$, &$1, yylen)) YYABORT; }
    | "\\overline" operand { if (!parse.Reduce(290, $$, &$1, yylen)) YYABORT; }
    | "\\overeq" operand { if (!parse.Reduce(291, $$, &$1, yylen)) YYABORT; }
    | "\\underline" operand { if (!parse.Reduce(292, $$, &$1, yylen)) YYABORT; }
    | "\\undereq" operand { if (!parse.Reduce(293, $$, &$1, yylen)) YYABORT; }
    | "\\overbracket" operand { if (!parse.Reduce(294, $$, &$1, yylen)) YYABORT; }
    | "\\underbracket" operand { if (!parse.Reduce(295, $$, &$1, yylen)) YYABORT; }
    | "\\overparen" operand { if (!parse.Reduce(296, $$, &$1, yylen)) YYABORT; }
    | "\\underparen" operand { if (!parse.Reduce(297, $$, &$1, yylen)) YYABORT; }
    | "\\buildrel" operand "\\over" operand { if (!parse.Reduce(298, $$, &$1, yylen)) YYABORT; }
    | "\\vphantom" operand { if (!parse.Reduce(299, $$, &$1, yylen)) YYABORT; }
    | "\\matrix" group { if (!parse.Reduce(300, $$, &$1, yylen)) YYABORT; }
    | "\\pmatrix" group { if (!parse.Reduce(301, $$, &$1, yylen)) YYABORT; }
    | "\\bordermatrix" group { if (!parse.Reduce(302, $$, &$1, yylen)) YYABORT; }
    ;

%%
