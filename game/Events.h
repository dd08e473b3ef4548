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
    /* The help-call menu. */                        \
    X(MenuGame3LayersubMenuButtonOn5)                \
    /* The finish scene. */                          \
    X(makeNormalEndingMessage)                       \
    X(makeGoodEndingMessage)                         \
    X(makeTrueEndingMessage)                         \
    X(makeGameOverMessage)                           \
    /* The records menu (posted at game over). */    \
    X(MenuGame2LayerReturnLayer)                     \
    /* The letter pop-up: the doll's last letter. */ \
    X(letteralbumPop12)

namespace event {
#define YOMIKA_EVENT_NAME(name) inline constexpr const char name[] = #name;
YOMIKA_EVENTS(YOMIKA_EVENT_NAME)
#undef YOMIKA_EVENT_NAME

#define YOMIKA_EVENT_ENTRY(name) name,
// Every name above, in table order.
inline constexpr const char* all[] = {YOMIKA_EVENTS(YOMIKA_EVENT_ENTRY)};
#undef YOMIKA_EVENT_ENTRY
}  // namespace event

}  // namespace yomika
