#pragma once

namespace yomika {

// Every named event of the game, once. A name is its own identifier, so the string a poster
// sends and the one a subscriber waits for cannot drift apart. Grouped by who listens.
#define YOMIKA_EVENTS(X)                             \
    /* The main scene. */                            \
    X(offering)                                      \
    X(cutHairing)                                    \
    X(returning)                                     \
    X(levelUpEvent)                                  \
    X(switchLiteOnScreenShot)                        \
    X(switchLiteOffScreenShot)                       \
    X(forGraounding)                                 \
    X(backGrounding)                                 \
    X(tutorialEvent0)                                \
    X(tutorialEvent1)                                \
    X(tutorialEvent9)                                \
    X(tutorialEvent10)                               \
    X(tutorialReturning)                             \
    X(tutorialReturning2)                            \
    X(openingEvent)                                  \
    X(snsErrorMessage1)                              \
    X(snsSuccessEvent)                               \
    X(sutraChantEvent)                               \
    X(endingEvent1)                                  \
    X(endingEvent2aLayerOn)                          \
    X(endingEvent2a)                                 \
    X(endingEvent2bLayerOn)                          \
    X(endingEvent2)                                  \
    X(endingEvent3)                                  \
    X(endingEvent3b)                                 \
    X(endingEvent3c)                                 \
    X(endingEvent3d)                                 \
    X(gameOverEvent)                                 \
    X(curseMission7Event)                            \
    X(testDollGauge)                                 \
    X(testDollLv)                                    \
    /* The message overlay. */                       \
    X(makeGoodMessage)                               \
    X(makeNoGoodMessage)                             \
    X(makeNormalMessage)                             \
    X(makeContinueMessage)                           \
    X(missionClearMessage)                           \
    X(returnLayer)                                   \
    /* The notice pop-up. */                         \
    X(makePopUpMessage1)                             \
    X(makePopUpMessage2)                             \
    X(makePopUpMessage3)                             \
    X(makePopUpMessage4)                             \
    X(makePopUpMessage5)                             \
    /* The letter pop-up. */                         \
    X(letteralbumPop1)                               \
    X(letteralbumPop2)                               \
    X(letteralbumPop3)                               \
    X(letteralbumPop4)                               \
    X(letteralbumPop5)                               \
    X(letteralbumPop6)                               \
    X(letteralbumPop7)                               \
    X(letteralbumPop8)                               \
    X(letteralbumPop9)                               \
    X(letteralbumPop10)                              \
    X(letteralbumPop11)                              \
    /* The records menu. */                          \
    X(MenuGame2LayersubMenuButtonOn1)                \
    X(MenuGame2LayersubMenuButtonOn1a)               \
    X(MenuGame2LayersubMenuButtonOn1b)               \
    X(MenuGame2LayersubMenuButtonOn1c)               \
    X(MenuGame2LayersubMenuButtonOn1d)               \
    X(MenuGame2LayersubMenuButtonOn2)                \
    X(MenuGame2LayersubMenuButtonOn2a)               \
    X(MenuGame2LayersubMenuButtonOn2b)               \
    X(MenuGame2LayersubMenuButtonOn2c)               \
    X(MenuGame2LayersubMenuButtonOn3)                \
    X(MenuGame2LayersubMenuButtonOn3a)               \
    X(MenuGame2LayersubMenuButtonOn3b)               \
    X(MenuGame2LayersubMenuButtonOn3c)               \
    X(MenuGame2LayerReturnLayer)                     \
    /* The three albums. */                          \
    X(MenuGame2Sub1LayerPage1)                       \
    X(MenuGame2Sub1LayerPage2)                       \
    X(MenuGame2Sub1LayerPage3)                       \
    X(MenuGame2Sub1LayerPage4)                       \
    X(MenuGame2Sub1LayermakeArrow)                   \
    X(MenuGame2Sub2LayerPage1)                       \
    X(MenuGame2Sub2LayerPage2)                       \
    X(MenuGame2Sub2LayerPage3)                       \
    X(MenuGame2Sub2LayermakeArrow)                   \
    X(MenuGame2Sub3LayerPage1)                       \
    X(MenuGame2Sub3LayerPage2)                       \
    X(MenuGame2Sub3LayerPage3)                       \
    X(MenuGame2Sub3LayermakeArrow)                   \
    /* The album entry views. */                     \
    X(dollalbum1)                                    \
    X(dollalbum2)                                    \
    X(dollalbum3)                                    \
    X(dollalbum4)                                    \
    X(dollalbum5)                                    \
    X(dollalbum6)                                    \
    X(dollalbum7)                                    \
    X(dollalbum8)                                    \
    X(dollalbum9)                                    \
    X(dollalbum10)                                   \
    X(dollalbum11)                                   \
    X(dollalbum12)                                   \
    X(dollalbum13)                                   \
    X(dollalbum14)                                   \
    X(dollalbum15)                                   \
    X(dollalbum16)                                   \
    X(cursealbum1)                                   \
    X(cursealbum2)                                   \
    X(cursealbum3)                                   \
    X(cursealbum4)                                   \
    X(cursealbum5)                                   \
    X(cursealbum6)                                   \
    X(cursealbum7)                                   \
    X(cursealbum8)                                   \
    X(cursealbum9)                                   \
    X(cursealbum10)                                  \
    X(cursealbum11)                                  \
    X(letteralbum1)                                  \
    X(letteralbum2)                                  \
    X(letteralbum3)                                  \
    X(letteralbum4)                                  \
    X(letteralbum5)                                  \
    X(letteralbum6)                                  \
    X(letteralbum7)                                  \
    X(letteralbum8)                                  \
    X(letteralbum9)                                  \
    X(letteralbum10)                                 \
    X(letteralbum11)                                 \
    X(letteralbum12)                                 \
    /* The help-call menu. */                        \
    X(MenuGame3LayerReturnLayer)                     \
    X(MenuGame3LayersubMenuButtonOn5)                \
    /* The finish scene. */                          \
    X(makeNormalEndingMessage)                       \
    X(makeGoodEndingMessage)                         \
    X(makeTrueEndingMessage)                         \
    X(makeGameOverMessage)                           \
    /* The letter pop-up: the doll's last letter. */ \
    X(letteralbumPop12)

// The others menu, its help pages and its restart page: the menu opens page k on
// "subMenuButtonOn1" plus the page's letter, and each page answers its own two events.
#define YOMIKA_HELP_PAGE_EVENTS(X, page)  \
    X(subMenuButtonOn##page)              \
    X(MenuGame4Sub##page##LayerMakeArrow) \
    X(MenuGame4Sub##page##LayerReturnLayer)
// Lists eleven help pages with three events each, plus three single names, 36 in all. The page
// argument is only ever pasted: 1a gives subMenuButtonOn1a, MenuGame4Sub1aLayerMakeArrow and
// MenuGame4Sub1aLayerReturnLayer. A token such as 1a is no valid number or identifier by itself,
// but the preprocessor accepts it, and after pasting it is part of a name. Capitals matter,
// because the spelling becomes the string: the restart page's MenuGame4Sub2LayerreturnLayer has a
// small r where the help pages have a capital one, so it is written out instead of coming from the
// page macro.
#define YOMIKA_OTHERS_MENU_EVENTS(X) \
    X(MenuGame4LayerReturnLayer)     \
    YOMIKA_HELP_PAGE_EVENTS(X, 1)    \
    YOMIKA_HELP_PAGE_EVENTS(X, 1a)   \
    YOMIKA_HELP_PAGE_EVENTS(X, 1b)   \
    YOMIKA_HELP_PAGE_EVENTS(X, 1c)   \
    YOMIKA_HELP_PAGE_EVENTS(X, 1d)   \
    YOMIKA_HELP_PAGE_EVENTS(X, 1e)   \
    YOMIKA_HELP_PAGE_EVENTS(X, 1f)   \
    YOMIKA_HELP_PAGE_EVENTS(X, 1g)   \
    YOMIKA_HELP_PAGE_EVENTS(X, 1h)   \
    YOMIKA_HELP_PAGE_EVENTS(X, 1i)   \
    YOMIKA_HELP_PAGE_EVENTS(X, 1j)   \
    X(makeResetMessage1)             \
    X(MenuGame4Sub2LayerreturnLayer)

namespace event {
// Makes one constant per row whose text is its own name: the row offering becomes inline constexpr
// const char offering[] = "offering"; with the semicolon supplied here, since the rows carry none.
// Pasted names are already joined when they arrive, so # quotes the full name. inline gives each
// constant a single definition shared by all the source files that include the header, so its
// address is the same everywhere. A row must be a valid C++ identifier, which rules out keywords,
// spaces and hyphens, and it cannot be called all, because the array below takes that name in the
// same namespace.
#define YOMIKA_EVENT_NAME(name) inline constexpr const char name[] = #name;
// Both tables expand into the same namespace, so a name repeated within one table or across the
// two is a redefinition and stops the build, which keeps the event names unique. This expansion
// has to come before the array, whose initialisers are these constants: the row offering becomes
// the entry offering, a pointer to the constant declared here. The array takes its length from the
// rows, so no count needs updating. The helper macros are undefined after use, but the two tables
// stay defined, and a file that includes this header can expand them with a macro of its own.
YOMIKA_EVENTS(YOMIKA_EVENT_NAME)
YOMIKA_OTHERS_MENU_EVENTS(YOMIKA_EVENT_NAME)
#undef YOMIKA_EVENT_NAME

#define YOMIKA_EVENT_ENTRY(name) name,
// Every name above, in table order.
inline constexpr const char* all[] = {YOMIKA_EVENTS(YOMIKA_EVENT_ENTRY)
                                          YOMIKA_OTHERS_MENU_EVENTS(YOMIKA_EVENT_ENTRY)};
#undef YOMIKA_EVENT_ENTRY
}  // namespace event

}  // namespace yomika
