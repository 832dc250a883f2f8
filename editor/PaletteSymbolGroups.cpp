// The rows of the palette table for the symbol palette (groups 18 to 35):
// nearly every cell inserts one row of the symbol table; the letter groups
// insert capitals in a fixed letter style, and four cells strike the symbol
// they insert through.
#include "editor/PaletteHandlers.h"

namespace {

template <unsigned short Code>
constexpr PaletteHandler S = SymbolItem<Code>;

// The 26 capitals in one fixed letter style, then the two empty cells of the group.
#define LETTERS(style)                                                                          \
  StyledLetterItem<'A', style>, StyledLetterItem<'B', style>, StyledLetterItem<'C', style>,     \
      StyledLetterItem<'D', style>, StyledLetterItem<'E', style>, StyledLetterItem<'F', style>, \
      StyledLetterItem<'G', style>, StyledLetterItem<'H', style>, StyledLetterItem<'I', style>, \
      StyledLetterItem<'J', style>, StyledLetterItem<'K', style>, StyledLetterItem<'L', style>, \
      StyledLetterItem<'M', style>, StyledLetterItem<'N', style>, StyledLetterItem<'O', style>, \
      StyledLetterItem<'P', style>, StyledLetterItem<'Q', style>, StyledLetterItem<'R', style>, \
      StyledLetterItem<'S', style>, StyledLetterItem<'T', style>, StyledLetterItem<'U', style>, \
      StyledLetterItem<'V', style>, StyledLetterItem<'W', style>, StyledLetterItem<'X', style>, \
      StyledLetterItem<'Y', style>, StyledLetterItem<'Z', style>, Do_Nothing, Do_Nothing

}  // namespace

// Group 18, upper-case Greek.
// clang-format off
const PaletteHandler CEqEdit::Do_Greek[] = {
    S<0>, S<2>, S<17>, S<8>,                     // 1: \Alpha \Beta \Gamma \Delta
    S<13>, S<57>, S<14>, S<49>,                  // 5: \Epsilon \Zeta \Eta \Theta
    S<20>, S<22>, S<23>, S<31>,                  // 9: \Iota \Kappa \Lambda \Mu
    S<32>, S<56>, S<34>, S<37>,                  // 13: \Nu \Xi \Omicron \Pi
    S<40>, S<45>, S<48>, S<52>,                  // 17: \Rho \Sigma \Tau \Upsilon
    S<36>, S<6>, S<38>, S<33>,                   // 21: \Phi \Chi \Psi \Omega
    S<669>, Do_Nothing, Do_Nothing, Do_Nothing,  // 25: \varUpsilon (empty) (empty) (empty)
};
// clang-format on

// Group 19, lower-case Greek.
// clang-format off
const PaletteHandler CEqEdit::Do_greek[] = {
    S<63>, S<92>, S<247>, S<205>,                // 1: \alpha \beta \gamma \delta
    S<670>, S<712>, S<235>, S<620>,              // 5: \varepsilon \zeta \eta \theta
    S<294>, S<300>, S<301>, S<376>,              // 9: \iota \kappa \lambda \mu
    S<449>, S<710>, S<460>, S<500>,              // 13: \nu \xi \omicron \pi
    S<532>, S<564>, S<618>, S<666>,              // 17: \rho \sigma \tau \upsilon
    S<499>, S<152>, S<518>, S<459>,              // 21: \phi \chi \psi \omega
    S<673>, S<671>, S<678>, S<674>,              // 25: \varphi \varkappa \varsigma \varpi
    S<689>, S<229>, S<676>, Do_Nothing,          // 29: \vartheta \epsilon \varpsi (empty)
};
// clang-format on

// Group 20, arrows.
// clang-format off
const PaletteHandler CEqEdit::Do_Arrow[] = {
    S<311>, S<533>, S<347>, S<351>,              // 1: \leftarrow \rightarrow \longleftarrow \longrightarrow
    S<24>, S<41>, S<27>, S<29>,                  // 5: \Leftarrow \Rightarrow \Longleftarrow \Longrightarrow
    S<319>, S<25>, S<348>, S<28>,                // 9: \leftrightarrow \Leftrightarrow \longleftrightarrow \Longleftrightarrow
    S<320>, S<539>, S<317>, S<542>,              // 13: \leftrightarrows \rightleftarrows \leftleftarrows \rightrightarrows
    S<661>, S<221>, S<50>, S<12>,                // 17: \uparrow \downarrow \Uparrow \Downarrow
    S<662>, S<51>, S<667>, S<222>,               // 21: \updownarrow \Updownarrow \upuparrows \downdownarrows
    S<316>, S<538>, S<315>, S<537>,              // 25: \leftharpoonup \rightharpoonup \leftharpoondown \rightharpoondown
    S<541>, S<323>, S<318>, S<543>,              // 29: \rightleftharpoons \leftrightharpoons \leftleftharpoons \rightrightharpoons
    S<663>, S<664>, S<223>, S<224>,              // 33: \upharpoonleft \upharpoonright \downharpoonleft \downharpoonright
    S<322>, S<540>, S<644>, S<645>,              // 37: \leftrightharpoon \rightleftharpoon \twoheadleftarrow \twoheadrightarrow
    S<562>, S<353>, S<563>, S<354>,              // 41: \shortrightlongleftarrows \longrightshortleftarrows \shortrightlongleftharpoons \longrightshortleftharpoons
    S<26>, S<42>, S<355>, S<356>,                // 45: \Lleftarrow \Rrightarrow \looparrowleft \looparrowright
    S<366>, S<367>, S<349>, S<350>,              // 49: \mapsfrom \mapsto \longmapsfrom \longmapsto
    S<312>, S<534>, S<277>, S<278>,              // 53: \leftarrowtail \rightarrowtail \hookleftarrow \hookrightarrow
    S<389>, S<553>, S<617>, S<452>,              // 57: \nearrow \searrow \swarrow \nwarrow
    S<395>, S<453>, S<30>, S<43>,                // 61: \neswarrow \nwsearrow \Lsh \Rsh
    S<310>, S<544>, S<324>, S<352>,              // 65: \leadsto \rightsquigarrow \leftrightsquigarrow \longrightleftarrows
    S<325>, S<377>, S<314>, S<536>,              // 69: \leftspoon \multimap \leftfilledspoon \rightfilledspoon
    S<184>, S<182>, S<179>, S<183>,              // 73: \curvearrowupright \curvearrowrightdown \curvearrowdownright \curvearrowrightup
    S<180>, S<181>, S<158>, S<160>,              // 77: \curvearrowleft \curvearrowright \circlearrowleft \circlearrowright
    S<188>, S<190>, S<189>, S<313>,              // 81: \dashleftarrow \dashrightarrow \dashleftrightarrow \leftarrowtriangle
    S<535>, S<321>, S<159>, S<161>,              // 85: \rightarrowtriangle \leftrightarrowtriangle \circlearrowleftcenter \circlearrowrightcenter
    S<410>, S<429>, S<378>, S<380>,              // 89: \nleftarrow \nrightarrow \nLeftarrow \nRightarrow
    S<411>, S<379>, S<557>, S<561>,              // 93: \nleftrightarrow \nLeftrightarrow \shortleftarrow \shortrightarrow
};
// clang-format on

// Group 21, set operations and inclusions.
// clang-format off
const PaletteHandler CEqEdit::Do_Cup[] = {
    S<595>, S<610>, S<145>, S<173>,              // 1: \subset \supset \cap \cup
    S<586>, S<588>, S<584>, S<585>,              // 5: \sqsubset \sqsupset \sqcap \sqcup
    S<596>, S<611>, S<597>, S<612>,              // 9: \subseteq \supseteq \subseteqq \supseteqq
    S<283>, S<401>, S<587>, S<589>,              // 13: \in \ni \sqsubseteq \sqsupseteq
    S<46>, S<47>, S<4>, S<7>,                    // 17: \Subset \Supset \Cap \Cup
    S<696>, S<703>, S<697>, S<83>,               // 21: \vee \wedge \veebar \barwedge
    S<600>, S<615>, S<146>, S<174>,              // 25: \subsetsmall \supsetsmall \capsmall \cupsmall
    S<287>, S<409>, S<285>, S<293>,              // 29: \insmall \nismall \indownsmall \inupsmall
};
// clang-format on

// Group 22, negated inclusions.
// clang-format off
const PaletteHandler CEqEdit::Do_NotSet[] = {
    S<434>, S<441>, S<438>, S<444>,              // 1: \nsubset \nsupset \nsubsetsmall \nsupsetsmall
    S<402>, S<417>, S<406>, S<421>,              // 5: \nin \nni \ninsmall \nnismall
    S<598>, S<613>, S<679>, S<684>,              // 9: \subsetneq \supsetneq \varsubsetneq \varsupsetneq
    S<599>, S<614>, S<680>, S<685>,              // 13: \subsetneqq \supsetneqq \varsubsetneqq \varsupsetneqq
    S<683>, S<688>, S<681>, S<686>,              // 17: \varsubsetneqqvert \varsupsetneqqvert \varsubsetneqqleft \varsupsetneqqleft
    S<435>, S<442>, S<436>, S<443>,              // 21: \nsubseteq \nsupseteq \nsubseteqq \nsupseteqq
    S<405>, S<419>, S<404>, S<418>,              // 25: \ninrslash \nnirslash \ninlslash \nnilslash
    S<682>, S<687>, S<408>, S<407>,              // 29: \varsubsetneqqright \varsupsetneqqright \ninsmallrslash \ninsmalllslash
    Do_NotSet_33, Do_NotSet_34, Do_NotSet_35, Do_NotSet_36, // 33: struck through struck through struck through struck through
};
// clang-format on

// Group 23, order relations.
// clang-format off
const PaletteHandler CEqEdit::Do_Leq[] = {
    S<331>, S<260>, S<506>, S<601>,              // 1: \less \greater \prec \succ
    S<328>, S<248>, S<329>, S<249>,              // 5: \leq \geq \leqq \geqq
    S<330>, S<250>, S<232>, S<231>,              // 9: \leqslant \geqslant \eqslantless \eqslantgtr
    S<336>, S<265>, S<333>, S<262>,              // 13: \lessgtr \gtrless \lessdot \gtrdot
    S<337>, S<266>, S<332>, S<261>,              // 17: \lesssim \gtrsim \lessapprox \gtrapprox
    S<334>, S<263>, S<335>, S<264>,              // 21: \lesseqgtr \gtreqless \lesseqqgtr \gtreqqless
    S<341>, S<252>, S<342>, S<253>,              // 25: \ll \gg \lll \ggg
    S<509>, S<604>, S<177>, S<178>,              // 29: \preceq \succeq \curlyvee \curlywedge
    S<513>, S<608>, S<507>, S<602>,              // 33: \precsim \succsim \precapprox \succapprox
    S<508>, S<603>, S<175>, S<176>,              // 37: \preccurlyeq \succcurlyeq \curlyeqprec \curlyeqsucc
    S<580>, S<246>, S<75>, S<94>,                // 41: \smile \frown \asymp \between
    S<579>, S<576>, S<302>, S<519>,              // 45: \smallsmile \smallfrown \langle \rangle
};
// clang-format on

// Group 24, negated order relations.
// clang-format off
const PaletteHandler CEqEdit::Do_NotLeq[] = {
    S<415>, S<400>, S<427>, S<439>,              // 1: \nless \ngtr \nprec \nsucc
    S<412>, S<397>, S<413>, S<398>,              // 5: \nleq \ngeq \nleqq \ngeqq
    S<344>, S<256>, S<345>, S<257>,              // 9: \lneq \gneq \lneqq \gneqq
    S<414>, S<399>, S<428>, S<440>,              // 13: \nleqslant \ngeqslant \npreceq \nsucceq
    S<346>, S<258>, S<343>, S<255>,              // 17: \lnsim \gnsim \lnapprox \gnapprox
    S<512>, S<607>, S<510>, S<605>,              // 21: \precnsim \succnsim \precnapprox \succnapprox
    S<362>, S<267>, S<511>, S<606>,              // 25: \lvertneqq \gvertneqq \precneqq \succneqq
};
// clang-format on

// Group 25, triangles and angles.
// clang-format off
const PaletteHandler CEqEdit::Do_Triangle[] = {
    S<637>, S<640>, S<642>, S<636>,              // 1: \triangleleft \triangleright \triangleup \triangledown
    S<691>, S<692>, S<659>, S<660>,              // 5: \vartriangleleft \vartriangleright \unlhd \unrhd
    S<445>, S<447>, S<446>, S<448>,              // 9: \ntriangleleft \ntriangleright \ntrianglelefteq \ntrianglerighteq
    S<340>, S<531>, S<106>, S<105>,              // 13: \lhd \rhd \bigtriangleup \bigtriangledown
    S<115>, S<116>, S<113>, S<114>,              // 17: \blacktriangleleft \blacktriangleright \blacktriangle \blacktriangledown
    S<383>, S<284>, S<699>, S<528>,              // 21: \nabla \increment \vertDelta \reverseDelta
    S<361>, S<551>, S<21>, S<118>,               // 25: \ltimes \rtimes \Join \bowtie
    S<65>, S<67>, S<390>, S<391>,                // 29: \angle \angleleft \neg \negreverse
    S<70>, S<69>, S<66>, S<68>,                  // 33: \angleunderbar \angleleftunderbar \angledoubleunderbar \angleleftdoubletunderbar
    S<368>, S<582>, S<583>, S<702>,              // 37: \measuredangle \sphericalangle \sphericalwingangle \vertsphericalangle
};
// clang-format on

// Group 26, dots and quotation marks.
// clang-format off
const PaletteHandler CEqEdit::Do_Dddot[] = {
    S<619>, S<91>, S<516>, S<309>,               // 1: \therefore \because \proportion \ldots
    S<148>, S<273>, S<90>, S<203>,               // 5: \cdots \hdots \bdots \ddots
    S<694>, S<272>, S<545>, S<326>,              // 9: \vdots \hdotdot \righttherefore \lefttherefore
    S<209>, S<243>, S<573>, S<555>,              // 13: \diamonddots \fivedots \sixdots \sevendots
    S<225>, S<403>, S<570>, S<571>,              // 17: \eightdots \ninedots \singlequoteleftdown \singlequoteleftup
    S<572>, S<192>, S<193>, S<194>,              // 21: \singlequoterightdown \dblquoteleftdown \dblquoteleftup \dblquoterightdown
};
// clang-format on

// Group 27, equality-like relations and bars.
// clang-format off
const PaletteHandler CEqEdit::Do_Doteqdot[] = {
    S<217>, S<547>, S<239>, S<216>,              // 1: \doteqdot \risingdotseq \fallingdotseq \doteq
    S<157>, S<230>, S<639>, S<234>,              // 5: \circeq \eqcirc \triangleq \equiv
    S<565>, S<71>, S<566>, S<170>,               // 9: \sim \approx \simeq \cong
    S<78>, S<76>, S<79>, S<80>,                  // 13: \backsim \backapprox \backsimeq \backsimeqq
    S<709>, S<72>, S<144>, S<3>,                 // 17: \wr \approxeq \bumpeq \Bumpeq
    S<559>, S<560>, S<370>, S<484>,              // 21: \shortmid \shortparallel \mid \parallel
    S<388>, S<700>, S<393>, S<701>,              // 25: \ne \vertne \nequiv \vertnequiv
    S<392>, S<394>, S<372>, S<485>,              // 29: \neleft \nequivleft \mideq \paralleleq
    S<430>, S<431>, S<416>, S<426>,              // 33: \nshortmid \nshortparallel \nmid \nparallel
    S<575>, S<433>, S<432>, S<387>,              // 37: \slopeparallel \nslopeparallel \nsim \ncong
    S<385>, S<386>, S<593>, S<269>,              // 41: \nbar \nbareq \sslasheq \hateq
};
// clang-format on

// Group 28, binary operators.
// clang-format off
const PaletteHandler CEqEdit::Do_Div[] = {
    S<502>, S<373>, S<233>, S<388>,              // 1: \plus \minus \equal \ne
    S<504>, S<375>, S<624>, S<212>,              // 5: \pm \mp \times \div
    S<554>, S<167>, S<168>, S<574>,              // 9: \setminus \colon \coloncolon \slashdiv
    S<213>, S<74>, S<594>, S<208>,               // 13: \divideontimes \ast \star \diamond
    S<153>, S<143>, S<147>, S<149>,              // 17: \circ \bullet \cdot \centerdot
    S<497>, S<626>, S<327>, S<546>,              // 21: \perp \top \leftthreetimes \rightthreetimes
    S<693>, S<191>, S<668>, S<53>,               // 25: \vdash \dashv \vDash \Vdash
    S<451>, S<450>, S<382>, S<381>,              // 29: \nvdash \nvDash \nVdash \nVDash
    S<218>, S<665>, S<374>, S<292>,              // 33: \dotplus \uplus \models \intercal
    S<503>, S<95>, S<568>, S<99>,                // 37: \plussim \bigast \simgtr \bighat
};
// clang-format on

// Group 29, circled and boxed operators.
// clang-format off
const PaletteHandler CEqEdit::Do_Circle[] = {
    S<468>, S<461>, S<470>, S<469>,              // 1: \oplus \ominus \otimes \oslash
    S<164>, S<165>, S<163>, S<454>,              // 5: \circledcirc \circleddash \circledast \odiv
    S<123>, S<122>, S<125>, S<120>,              // 9: \boxplus \boxminus \boxtimes \boxdiv
    S<97>, S<455>, S<672>, S<101>,               // 13: \bigcirc \odot \varnothing \bigoplus
    S<126>, S<121>, S<124>, S<102>,              // 17: \boxvoid \boxdot \boxslash \bigotimes
    S<151>, S<5>, S<363>, S<240>,                // 21: \checkmark \CheckedBox \male \female
};
// clang-format on

// Group 30, letter-like symbols.
// clang-format off
const PaletteHandler CEqEdit::Do_EtcSymbol[] = {
    S<245>, S<238>, S<211>, S<15>,               // 1: \forall \exists \digamma \Finv
    S<77>, S<396>, S<16>, S<369>,                // 5: \backepsilon \nexists \Game \mho
    S<19>, S<39>, S<62>, S<708>,                 // 9: \Im \Re \aleph \wp
    S<226>, S<282>, S<299>, S<1>,                // 13: \ell \imath \jmath \Bbbk
    S<270>, S<279>, S<271>, S<577>,              // 17: \hbar \hslash \hbarwide \smallint
};
// clang-format on

// Group 31, miscellaneous symbols.
// clang-format off
const PaletteHandler CEqEdit::Do_Etc[] = {
    S<494>, S<236>, S<286>, S<675>,              // 1: \partial \eth \infty \varpropto
    S<93>, S<187>, S<254>, S<169>,               // 5: \beth \daleth \gimel \complement
    S<59>, S<58>, S<110>, S<214>,                // 9: \aast \aaast \billiards \dollar
    S<237>, S<714>, S<715>, S<505>,              // 13: \euro \zzeurob \zzeuroc \pounds
    S<204>, S<227>, S<498>, S<228>,              // 17: \degree \emptyset \perthousand \emptysetsmall
    S<166>, S<581>, S<274>, S<210>,              // 21: \clubsuit \spadesuit \heartsuit \diamondsuit
    S<104>, S<112>, S<111>, S<9>,                // 25: \bigstar \blacksquare \blacklozenge \Diamond
    S<244>, S<384>, S<556>, S<162>,              // 29: \flat \natural \sharp \circledS
    S<185>, S<44>, S<35>, S<616>,                // 33: \dag \S \P \surd
    S<195>, S<196>, S<198>, S<199>,              // 37: \ddag \ddagb \dddag \ddddag
    S<517>, S<304>, S<303>, S<569>,              // 41: \propto \layedS \layedDollar \simline
};
// clang-format on

// Group 32, geometric shapes.
// clang-format off
const PaletteHandler CEqEdit::Do_Shape[] = {
    S<154>, S<634>, S<591>, S<10>,               // 1: \medcirc \triangleb \medsquare \DiamondM
    S<495>, S<275>, S<486>, S<627>,              // 5: \pentagon \hexagon \parallelgram \trapezoid
    S<629>, S<631>, S<524>, S<526>,              // 9: \trapezoidleft \trapezoidright \rect \rectlong
    S<364>, S<241>, S<365>, S<242>,              // 13: \maleblock \femaleblock \maleblockL \femaleblockL
    S<155>, S<635>, S<592>, S<11>,               // 17: \largecirc \trianglebL \largesquare \DiamondL
    S<496>, S<276>, S<487>, S<628>,              // 21: \pentagonL \hexagonL \parallelgramL \trapezoidL
    S<630>, S<632>, S<525>, S<527>,              // 25: \trapezoidleftL \trapezoidrightL \rectL \rectlongL
};
// clang-format on

const PaletteHandler CEqEdit::Do_MathBB[] = {LETTERS(EQSTYLE_BLACKBOARD)};
const PaletteHandler CEqEdit::Do_MathCal[] = {LETTERS(EQSTYLE_CALLIGRAPHIC)};
const PaletteHandler CEqEdit::Do_MathFrak[] = {LETTERS(EQSTYLE_FRAKTUR)};

#undef LETTERS
