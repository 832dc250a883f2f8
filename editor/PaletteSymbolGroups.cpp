// The rows of the palette table for the symbol palette (groups 18 to 35):
// nearly every cell inserts one row of the symbol table; the letter groups
// insert capitals in a fixed letter style, and four cells strike the symbol
// they insert through.
#include "editor/PaletteHandlers.h"

namespace {

template <unsigned short Code>
constexpr PaletteHandler SymbolAt = SymbolItem<Code>;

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
    SymbolAt<0>, SymbolAt<2>, SymbolAt<17>, SymbolAt<8>,                     // 1: \Alpha \Beta \Gamma \Delta
    SymbolAt<13>, SymbolAt<57>, SymbolAt<14>, SymbolAt<49>,                  // 5: \Epsilon \Zeta \Eta \Theta
    SymbolAt<20>, SymbolAt<22>, SymbolAt<23>, SymbolAt<31>,                  // 9: \Iota \Kappa \Lambda \Mu
    SymbolAt<32>, SymbolAt<56>, SymbolAt<34>, SymbolAt<37>,                  // 13: \Nu \Xi \Omicron \Pi
    SymbolAt<40>, SymbolAt<45>, SymbolAt<48>, SymbolAt<52>,                  // 17: \Rho \Sigma \Tau \Upsilon
    SymbolAt<36>, SymbolAt<6>, SymbolAt<38>, SymbolAt<33>,                   // 21: \Phi \Chi \Psi \Omega
    SymbolAt<669>, Do_Nothing, Do_Nothing, Do_Nothing,  // 25: \varUpsilon (empty) (empty) (empty)
};
// clang-format on

// Group 19, lower-case Greek.
// clang-format off
const PaletteHandler CEqEdit::Do_greek[] = {
    SymbolAt<63>, SymbolAt<92>, SymbolAt<247>, SymbolAt<205>,                // 1: \alpha \beta \gamma \delta
    SymbolAt<670>, SymbolAt<712>, SymbolAt<235>, SymbolAt<620>,              // 5: \varepsilon \zeta \eta \theta
    SymbolAt<294>, SymbolAt<300>, SymbolAt<301>, SymbolAt<376>,              // 9: \iota \kappa \lambda \mu
    SymbolAt<449>, SymbolAt<710>, SymbolAt<460>, SymbolAt<500>,              // 13: \nu \xi \omicron \pi
    SymbolAt<532>, SymbolAt<564>, SymbolAt<618>, SymbolAt<666>,              // 17: \rho \sigma \tau \upsilon
    SymbolAt<499>, SymbolAt<152>, SymbolAt<518>, SymbolAt<459>,              // 21: \phi \chi \psi \omega
    SymbolAt<673>, SymbolAt<671>, SymbolAt<678>, SymbolAt<674>,              // 25: \varphi \varkappa \varsigma \varpi
    SymbolAt<689>, SymbolAt<229>, SymbolAt<676>, Do_Nothing,          // 29: \vartheta \epsilon \varpsi (empty)
};
// clang-format on

// Group 20, arrows.
// clang-format off
const PaletteHandler CEqEdit::Do_Arrow[] = {
    SymbolAt<311>, SymbolAt<533>, SymbolAt<347>, SymbolAt<351>,              // 1: \leftarrow \rightarrow \longleftarrow \longrightarrow
    SymbolAt<24>, SymbolAt<41>, SymbolAt<27>, SymbolAt<29>,                  // 5: \Leftarrow \Rightarrow \Longleftarrow \Longrightarrow
    SymbolAt<319>, SymbolAt<25>, SymbolAt<348>, SymbolAt<28>,                // 9: \leftrightarrow \Leftrightarrow \longleftrightarrow \Longleftrightarrow
    SymbolAt<320>, SymbolAt<539>, SymbolAt<317>, SymbolAt<542>,              // 13: \leftrightarrows \rightleftarrows \leftleftarrows \rightrightarrows
    SymbolAt<661>, SymbolAt<221>, SymbolAt<50>, SymbolAt<12>,                // 17: \uparrow \downarrow \Uparrow \Downarrow
    SymbolAt<662>, SymbolAt<51>, SymbolAt<667>, SymbolAt<222>,               // 21: \updownarrow \Updownarrow \upuparrows \downdownarrows
    SymbolAt<316>, SymbolAt<538>, SymbolAt<315>, SymbolAt<537>,              // 25: \leftharpoonup \rightharpoonup \leftharpoondown \rightharpoondown
    SymbolAt<541>, SymbolAt<323>, SymbolAt<318>, SymbolAt<543>,              // 29: \rightleftharpoons \leftrightharpoons \leftleftharpoons \rightrightharpoons
    SymbolAt<663>, SymbolAt<664>, SymbolAt<223>, SymbolAt<224>,              // 33: \upharpoonleft \upharpoonright \downharpoonleft \downharpoonright
    SymbolAt<322>, SymbolAt<540>, SymbolAt<644>, SymbolAt<645>,              // 37: \leftrightharpoon \rightleftharpoon \twoheadleftarrow \twoheadrightarrow
    SymbolAt<562>, SymbolAt<353>, SymbolAt<563>, SymbolAt<354>,              // 41: \shortrightlongleftarrows \longrightshortleftarrows \shortrightlongleftharpoons \longrightshortleftharpoons
    SymbolAt<26>, SymbolAt<42>, SymbolAt<355>, SymbolAt<356>,                // 45: \Lleftarrow \Rrightarrow \looparrowleft \looparrowright
    SymbolAt<366>, SymbolAt<367>, SymbolAt<349>, SymbolAt<350>,              // 49: \mapsfrom \mapsto \longmapsfrom \longmapsto
    SymbolAt<312>, SymbolAt<534>, SymbolAt<277>, SymbolAt<278>,              // 53: \leftarrowtail \rightarrowtail \hookleftarrow \hookrightarrow
    SymbolAt<389>, SymbolAt<553>, SymbolAt<617>, SymbolAt<452>,              // 57: \nearrow \searrow \swarrow \nwarrow
    SymbolAt<395>, SymbolAt<453>, SymbolAt<30>, SymbolAt<43>,                // 61: \neswarrow \nwsearrow \Lsh \Rsh
    SymbolAt<310>, SymbolAt<544>, SymbolAt<324>, SymbolAt<352>,              // 65: \leadsto \rightsquigarrow \leftrightsquigarrow \longrightleftarrows
    SymbolAt<325>, SymbolAt<377>, SymbolAt<314>, SymbolAt<536>,              // 69: \leftspoon \multimap \leftfilledspoon \rightfilledspoon
    SymbolAt<184>, SymbolAt<182>, SymbolAt<179>, SymbolAt<183>,              // 73: \curvearrowupright \curvearrowrightdown \curvearrowdownright \curvearrowrightup
    SymbolAt<180>, SymbolAt<181>, SymbolAt<158>, SymbolAt<160>,              // 77: \curvearrowleft \curvearrowright \circlearrowleft \circlearrowright
    SymbolAt<188>, SymbolAt<190>, SymbolAt<189>, SymbolAt<313>,              // 81: \dashleftarrow \dashrightarrow \dashleftrightarrow \leftarrowtriangle
    SymbolAt<535>, SymbolAt<321>, SymbolAt<159>, SymbolAt<161>,              // 85: \rightarrowtriangle \leftrightarrowtriangle \circlearrowleftcenter \circlearrowrightcenter
    SymbolAt<410>, SymbolAt<429>, SymbolAt<378>, SymbolAt<380>,              // 89: \nleftarrow \nrightarrow \nLeftarrow \nRightarrow
    SymbolAt<411>, SymbolAt<379>, SymbolAt<557>, SymbolAt<561>,              // 93: \nleftrightarrow \nLeftrightarrow \shortleftarrow \shortrightarrow
};
// clang-format on

// Group 21, set operations and inclusions.
// clang-format off
const PaletteHandler CEqEdit::Do_Cup[] = {
    SymbolAt<595>, SymbolAt<610>, SymbolAt<145>, SymbolAt<173>,              // 1: \subset \supset \cap \cup
    SymbolAt<586>, SymbolAt<588>, SymbolAt<584>, SymbolAt<585>,              // 5: \sqsubset \sqsupset \sqcap \sqcup
    SymbolAt<596>, SymbolAt<611>, SymbolAt<597>, SymbolAt<612>,              // 9: \subseteq \supseteq \subseteqq \supseteqq
    SymbolAt<283>, SymbolAt<401>, SymbolAt<587>, SymbolAt<589>,              // 13: \in \ni \sqsubseteq \sqsupseteq
    SymbolAt<46>, SymbolAt<47>, SymbolAt<4>, SymbolAt<7>,                    // 17: \Subset \Supset \Cap \Cup
    SymbolAt<696>, SymbolAt<703>, SymbolAt<697>, SymbolAt<83>,               // 21: \vee \wedge \veebar \barwedge
    SymbolAt<600>, SymbolAt<615>, SymbolAt<146>, SymbolAt<174>,              // 25: \subsetsmall \supsetsmall \capsmall \cupsmall
    SymbolAt<287>, SymbolAt<409>, SymbolAt<285>, SymbolAt<293>,              // 29: \insmall \nismall \indownsmall \inupsmall
};
// clang-format on

// Group 22, negated inclusions.
// clang-format off
const PaletteHandler CEqEdit::Do_NotSet[] = {
    SymbolAt<434>, SymbolAt<441>, SymbolAt<438>, SymbolAt<444>,              // 1: \nsubset \nsupset \nsubsetsmall \nsupsetsmall
    SymbolAt<402>, SymbolAt<417>, SymbolAt<406>, SymbolAt<421>,              // 5: \nin \nni \ninsmall \nnismall
    SymbolAt<598>, SymbolAt<613>, SymbolAt<679>, SymbolAt<684>,              // 9: \subsetneq \supsetneq \varsubsetneq \varsupsetneq
    SymbolAt<599>, SymbolAt<614>, SymbolAt<680>, SymbolAt<685>,              // 13: \subsetneqq \supsetneqq \varsubsetneqq \varsupsetneqq
    SymbolAt<683>, SymbolAt<688>, SymbolAt<681>, SymbolAt<686>,              // 17: \varsubsetneqqvert \varsupsetneqqvert \varsubsetneqqleft \varsupsetneqqleft
    SymbolAt<435>, SymbolAt<442>, SymbolAt<436>, SymbolAt<443>,              // 21: \nsubseteq \nsupseteq \nsubseteqq \nsupseteqq
    SymbolAt<405>, SymbolAt<419>, SymbolAt<404>, SymbolAt<418>,              // 25: \ninrslash \nnirslash \ninlslash \nnilslash
    SymbolAt<682>, SymbolAt<687>, SymbolAt<408>, SymbolAt<407>,              // 29: \varsubsetneqqright \varsupsetneqqright \ninsmallrslash \ninsmalllslash
    Do_NotSet_33, Do_NotSet_34, Do_NotSet_35, Do_NotSet_36, // 33: struck through struck through struck through struck through
};
// clang-format on

// Group 23, order relations.
// clang-format off
const PaletteHandler CEqEdit::Do_Leq[] = {
    SymbolAt<331>, SymbolAt<260>, SymbolAt<506>, SymbolAt<601>,              // 1: \less \greater \prec \succ
    SymbolAt<328>, SymbolAt<248>, SymbolAt<329>, SymbolAt<249>,              // 5: \leq \geq \leqq \geqq
    SymbolAt<330>, SymbolAt<250>, SymbolAt<232>, SymbolAt<231>,              // 9: \leqslant \geqslant \eqslantless \eqslantgtr
    SymbolAt<336>, SymbolAt<265>, SymbolAt<333>, SymbolAt<262>,              // 13: \lessgtr \gtrless \lessdot \gtrdot
    SymbolAt<337>, SymbolAt<266>, SymbolAt<332>, SymbolAt<261>,              // 17: \lesssim \gtrsim \lessapprox \gtrapprox
    SymbolAt<334>, SymbolAt<263>, SymbolAt<335>, SymbolAt<264>,              // 21: \lesseqgtr \gtreqless \lesseqqgtr \gtreqqless
    SymbolAt<341>, SymbolAt<252>, SymbolAt<342>, SymbolAt<253>,              // 25: \ll \gg \lll \ggg
    SymbolAt<509>, SymbolAt<604>, SymbolAt<177>, SymbolAt<178>,              // 29: \preceq \succeq \curlyvee \curlywedge
    SymbolAt<513>, SymbolAt<608>, SymbolAt<507>, SymbolAt<602>,              // 33: \precsim \succsim \precapprox \succapprox
    SymbolAt<508>, SymbolAt<603>, SymbolAt<175>, SymbolAt<176>,              // 37: \preccurlyeq \succcurlyeq \curlyeqprec \curlyeqsucc
    SymbolAt<580>, SymbolAt<246>, SymbolAt<75>, SymbolAt<94>,                // 41: \smile \frown \asymp \between
    SymbolAt<579>, SymbolAt<576>, SymbolAt<302>, SymbolAt<519>,              // 45: \smallsmile \smallfrown \langle \rangle
};
// clang-format on

// Group 24, negated order relations.
// clang-format off
const PaletteHandler CEqEdit::Do_NotLeq[] = {
    SymbolAt<415>, SymbolAt<400>, SymbolAt<427>, SymbolAt<439>,              // 1: \nless \ngtr \nprec \nsucc
    SymbolAt<412>, SymbolAt<397>, SymbolAt<413>, SymbolAt<398>,              // 5: \nleq \ngeq \nleqq \ngeqq
    SymbolAt<344>, SymbolAt<256>, SymbolAt<345>, SymbolAt<257>,              // 9: \lneq \gneq \lneqq \gneqq
    SymbolAt<414>, SymbolAt<399>, SymbolAt<428>, SymbolAt<440>,              // 13: \nleqslant \ngeqslant \npreceq \nsucceq
    SymbolAt<346>, SymbolAt<258>, SymbolAt<343>, SymbolAt<255>,              // 17: \lnsim \gnsim \lnapprox \gnapprox
    SymbolAt<512>, SymbolAt<607>, SymbolAt<510>, SymbolAt<605>,              // 21: \precnsim \succnsim \precnapprox \succnapprox
    SymbolAt<362>, SymbolAt<267>, SymbolAt<511>, SymbolAt<606>,              // 25: \lvertneqq \gvertneqq \precneqq \succneqq
};
// clang-format on

// Group 25, triangles and angles.
// clang-format off
const PaletteHandler CEqEdit::Do_Triangle[] = {
    SymbolAt<637>, SymbolAt<640>, SymbolAt<642>, SymbolAt<636>,              // 1: \triangleleft \triangleright \triangleup \triangledown
    SymbolAt<691>, SymbolAt<692>, SymbolAt<659>, SymbolAt<660>,              // 5: \vartriangleleft \vartriangleright \unlhd \unrhd
    SymbolAt<445>, SymbolAt<447>, SymbolAt<446>, SymbolAt<448>,              // 9: \ntriangleleft \ntriangleright \ntrianglelefteq \ntrianglerighteq
    SymbolAt<340>, SymbolAt<531>, SymbolAt<106>, SymbolAt<105>,              // 13: \lhd \rhd \bigtriangleup \bigtriangledown
    SymbolAt<115>, SymbolAt<116>, SymbolAt<113>, SymbolAt<114>,              // 17: \blacktriangleleft \blacktriangleright \blacktriangle \blacktriangledown
    SymbolAt<383>, SymbolAt<284>, SymbolAt<699>, SymbolAt<528>,              // 21: \nabla \increment \vertDelta \reverseDelta
    SymbolAt<361>, SymbolAt<551>, SymbolAt<21>, SymbolAt<118>,               // 25: \ltimes \rtimes \Join \bowtie
    SymbolAt<65>, SymbolAt<67>, SymbolAt<390>, SymbolAt<391>,                // 29: \angle \angleleft \neg \negreverse
    SymbolAt<70>, SymbolAt<69>, SymbolAt<66>, SymbolAt<68>,                  // 33: \angleunderbar \angleleftunderbar \angledoubleunderbar \angleleftdoubletunderbar
    SymbolAt<368>, SymbolAt<582>, SymbolAt<583>, SymbolAt<702>,              // 37: \measuredangle \sphericalangle \sphericalwingangle \vertsphericalangle
};
// clang-format on

// Group 26, dots and quotation marks.
// clang-format off
const PaletteHandler CEqEdit::Do_Dddot[] = {
    SymbolAt<619>, SymbolAt<91>, SymbolAt<516>, SymbolAt<309>,               // 1: \therefore \because \proportion \ldots
    SymbolAt<148>, SymbolAt<273>, SymbolAt<90>, SymbolAt<203>,               // 5: \cdots \hdots \bdots \ddots
    SymbolAt<694>, SymbolAt<272>, SymbolAt<545>, SymbolAt<326>,              // 9: \vdots \hdotdot \righttherefore \lefttherefore
    SymbolAt<209>, SymbolAt<243>, SymbolAt<573>, SymbolAt<555>,              // 13: \diamonddots \fivedots \sixdots \sevendots
    SymbolAt<225>, SymbolAt<403>, SymbolAt<570>, SymbolAt<571>,              // 17: \eightdots \ninedots \singlequoteleftdown \singlequoteleftup
    SymbolAt<572>, SymbolAt<192>, SymbolAt<193>, SymbolAt<194>,              // 21: \singlequoterightdown \dblquoteleftdown \dblquoteleftup \dblquoterightdown
};
// clang-format on

// Group 27, equality-like relations and bars.
// clang-format off
const PaletteHandler CEqEdit::Do_Doteqdot[] = {
    SymbolAt<217>, SymbolAt<547>, SymbolAt<239>, SymbolAt<216>,              // 1: \doteqdot \risingdotseq \fallingdotseq \doteq
    SymbolAt<157>, SymbolAt<230>, SymbolAt<639>, SymbolAt<234>,              // 5: \circeq \eqcirc \triangleq \equiv
    SymbolAt<565>, SymbolAt<71>, SymbolAt<566>, SymbolAt<170>,               // 9: \sim \approx \simeq \cong
    SymbolAt<78>, SymbolAt<76>, SymbolAt<79>, SymbolAt<80>,                  // 13: \backsim \backapprox \backsimeq \backsimeqq
    SymbolAt<709>, SymbolAt<72>, SymbolAt<144>, SymbolAt<3>,                 // 17: \wr \approxeq \bumpeq \Bumpeq
    SymbolAt<559>, SymbolAt<560>, SymbolAt<370>, SymbolAt<484>,              // 21: \shortmid \shortparallel \mid \parallel
    SymbolAt<388>, SymbolAt<700>, SymbolAt<393>, SymbolAt<701>,              // 25: \ne \vertne \nequiv \vertnequiv
    SymbolAt<392>, SymbolAt<394>, SymbolAt<372>, SymbolAt<485>,              // 29: \neleft \nequivleft \mideq \paralleleq
    SymbolAt<430>, SymbolAt<431>, SymbolAt<416>, SymbolAt<426>,              // 33: \nshortmid \nshortparallel \nmid \nparallel
    SymbolAt<575>, SymbolAt<433>, SymbolAt<432>, SymbolAt<387>,              // 37: \slopeparallel \nslopeparallel \nsim \ncong
    SymbolAt<385>, SymbolAt<386>, SymbolAt<593>, SymbolAt<269>,              // 41: \nbar \nbareq \sslasheq \hateq
};
// clang-format on

// Group 28, binary operators.
// clang-format off
const PaletteHandler CEqEdit::Do_Div[] = {
    SymbolAt<502>, SymbolAt<373>, SymbolAt<233>, SymbolAt<388>,              // 1: \plus \minus \equal \ne
    SymbolAt<504>, SymbolAt<375>, SymbolAt<624>, SymbolAt<212>,              // 5: \pm \mp \times \div
    SymbolAt<554>, SymbolAt<167>, SymbolAt<168>, SymbolAt<574>,              // 9: \setminus \colon \coloncolon \slashdiv
    SymbolAt<213>, SymbolAt<74>, SymbolAt<594>, SymbolAt<208>,               // 13: \divideontimes \ast \star \diamond
    SymbolAt<153>, SymbolAt<143>, SymbolAt<147>, SymbolAt<149>,              // 17: \circ \bullet \cdot \centerdot
    SymbolAt<497>, SymbolAt<626>, SymbolAt<327>, SymbolAt<546>,              // 21: \perp \top \leftthreetimes \rightthreetimes
    SymbolAt<693>, SymbolAt<191>, SymbolAt<668>, SymbolAt<53>,               // 25: \vdash \dashv \vDash \Vdash
    SymbolAt<451>, SymbolAt<450>, SymbolAt<382>, SymbolAt<381>,              // 29: \nvdash \nvDash \nVdash \nVDash
    SymbolAt<218>, SymbolAt<665>, SymbolAt<374>, SymbolAt<292>,              // 33: \dotplus \uplus \models \intercal
    SymbolAt<503>, SymbolAt<95>, SymbolAt<568>, SymbolAt<99>,                // 37: \plussim \bigast \simgtr \bighat
};
// clang-format on

// Group 29, circled and boxed operators.
// clang-format off
const PaletteHandler CEqEdit::Do_Circle[] = {
    SymbolAt<468>, SymbolAt<461>, SymbolAt<470>, SymbolAt<469>,              // 1: \oplus \ominus \otimes \oslash
    SymbolAt<164>, SymbolAt<165>, SymbolAt<163>, SymbolAt<454>,              // 5: \circledcirc \circleddash \circledast \odiv
    SymbolAt<123>, SymbolAt<122>, SymbolAt<125>, SymbolAt<120>,              // 9: \boxplus \boxminus \boxtimes \boxdiv
    SymbolAt<97>, SymbolAt<455>, SymbolAt<672>, SymbolAt<101>,               // 13: \bigcirc \odot \varnothing \bigoplus
    SymbolAt<126>, SymbolAt<121>, SymbolAt<124>, SymbolAt<102>,              // 17: \boxvoid \boxdot \boxslash \bigotimes
    SymbolAt<151>, SymbolAt<5>, SymbolAt<363>, SymbolAt<240>,                // 21: \checkmark \CheckedBox \male \female
};
// clang-format on

// Group 30, letter-like symbols.
// clang-format off
const PaletteHandler CEqEdit::Do_EtcSymbol[] = {
    SymbolAt<245>, SymbolAt<238>, SymbolAt<211>, SymbolAt<15>,               // 1: \forall \exists \digamma \Finv
    SymbolAt<77>, SymbolAt<396>, SymbolAt<16>, SymbolAt<369>,                // 5: \backepsilon \nexists \Game \mho
    SymbolAt<19>, SymbolAt<39>, SymbolAt<62>, SymbolAt<708>,                 // 9: \Im \Re \aleph \wp
    SymbolAt<226>, SymbolAt<282>, SymbolAt<299>, SymbolAt<1>,                // 13: \ell \imath \jmath \Bbbk
    SymbolAt<270>, SymbolAt<279>, SymbolAt<271>, SymbolAt<577>,              // 17: \hbar \hslash \hbarwide \smallint
};
// clang-format on

// Group 31, miscellaneous symbols.
// clang-format off
const PaletteHandler CEqEdit::Do_Etc[] = {
    SymbolAt<494>, SymbolAt<236>, SymbolAt<286>, SymbolAt<675>,              // 1: \partial \eth \infty \varpropto
    SymbolAt<93>, SymbolAt<187>, SymbolAt<254>, SymbolAt<169>,               // 5: \beth \daleth \gimel \complement
    SymbolAt<59>, SymbolAt<58>, SymbolAt<110>, SymbolAt<214>,                // 9: \aast \aaast \billiards \dollar
    SymbolAt<237>, SymbolAt<714>, SymbolAt<715>, SymbolAt<505>,              // 13: \euro \zzeurob \zzeuroc \pounds
    SymbolAt<204>, SymbolAt<227>, SymbolAt<498>, SymbolAt<228>,              // 17: \degree \emptyset \perthousand \emptysetsmall
    SymbolAt<166>, SymbolAt<581>, SymbolAt<274>, SymbolAt<210>,              // 21: \clubsuit \spadesuit \heartsuit \diamondsuit
    SymbolAt<104>, SymbolAt<112>, SymbolAt<111>, SymbolAt<9>,                // 25: \bigstar \blacksquare \blacklozenge \Diamond
    SymbolAt<244>, SymbolAt<384>, SymbolAt<556>, SymbolAt<162>,              // 29: \flat \natural \sharp \circledS
    SymbolAt<185>, SymbolAt<44>, SymbolAt<35>, SymbolAt<616>,                // 33: \dag \SymbolAt \P \surd
    SymbolAt<195>, SymbolAt<196>, SymbolAt<198>, SymbolAt<199>,              // 37: \ddag \ddagb \dddag \ddddag
    SymbolAt<517>, SymbolAt<304>, SymbolAt<303>, SymbolAt<569>,              // 41: \propto \layedS \layedDollar \simline
};
// clang-format on

// Group 32, geometric shapes.
// clang-format off
const PaletteHandler CEqEdit::Do_Shape[] = {
    SymbolAt<154>, SymbolAt<634>, SymbolAt<591>, SymbolAt<10>,               // 1: \medcirc \triangleb \medsquare \DiamondM
    SymbolAt<495>, SymbolAt<275>, SymbolAt<486>, SymbolAt<627>,              // 5: \pentagon \hexagon \parallelgram \trapezoid
    SymbolAt<629>, SymbolAt<631>, SymbolAt<524>, SymbolAt<526>,              // 9: \trapezoidleft \trapezoidright \rect \rectlong
    SymbolAt<364>, SymbolAt<241>, SymbolAt<365>, SymbolAt<242>,              // 13: \maleblock \femaleblock \maleblockL \femaleblockL
    SymbolAt<155>, SymbolAt<635>, SymbolAt<592>, SymbolAt<11>,               // 17: \largecirc \trianglebL \largesquare \DiamondL
    SymbolAt<496>, SymbolAt<276>, SymbolAt<487>, SymbolAt<628>,              // 21: \pentagonL \hexagonL \parallelgramL \trapezoidL
    SymbolAt<630>, SymbolAt<632>, SymbolAt<525>, SymbolAt<527>,              // 25: \trapezoidleftL \trapezoidrightL \rectL \rectlongL
};
// clang-format on

const PaletteHandler CEqEdit::Do_MathBB[] = {LETTERS(EQSTYLE_BLACKBOARD)};
const PaletteHandler CEqEdit::Do_MathCal[] = {LETTERS(EQSTYLE_CALLIGRAPHIC)};
const PaletteHandler CEqEdit::Do_MathFrak[] = {LETTERS(EQSTYLE_FRAKTUR)};

#undef LETTERS
