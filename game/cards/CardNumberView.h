#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Color.h"
#include "engine/core/Vec2.h"
#include "engine/objects/Component.h"
#include "engine/objects/Placement.h"
#include "engine/objects/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/time/Routine.h"
#include "engine/time/RoutineHandle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/BingoLetter.h"
#include "game/gameflow/EventHandlers.h"

namespace Quendal::Code::Infrastructure::Views {

// One number cell of a card: blinks once its number is called, and marks itself on a tap only
// when the board has called that number.
class CardNumberView : public Engine::Component {
public:
    CardNumberView();

    Events::Handlers::CardNumberMarkedEventHandler& Marked() { return _markedEvent; }
    Events::Handlers::CardNumberUnmarkedEventHandler& Unmarked() { return _unmarkedEvent; }

    void Initialize(Models::BingoLetter columnLetter, int verticalIndex, int number);
    void EnableInput();
    void DisableInput();
    // What a tap does, for a cell that takes taps now; false when it takes none.
    bool Daub();
    bool TakesInput() const { return _button && _button->Interactable(); }

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnEnabled() override;
    void OnDisabled() override;

    // The cell's number; only Initialize writes it.
    int saveNumber = 0;
    Engine::RoutineHandle colorCoroutine;
    Engine::Placement* selectImageChild = nullptr;
    // Set by the scene.
    Engine::Sprite correctImage;
    Engine::Sprite wrongImage;
    Engine::Placement* highLightText = nullptr;
    Engine::Ref<Engine::Text> textComponent;
    Engine::Ref<Engine::Image> selectImage;
    // Optional looks, set by the scene: the blink's colour, the face a called number takes until it
    // is marked, and a cue with a shape of its own shown over it meanwhile, so a call reads without
    // its colour.
    Engine::Color calledTextColor = Engine::Color::Red();
    Engine::Color calledFaceColor = Engine::Color::White();
    Engine::ObjectRef calledCue;
    // Optional feel, set by the scene: a splash that bursts from a daub as its mark stamps down,
    // the sounds of a daub and of a wrong tap, and the quiet marker of a cell one short of a line.
    Engine::ObjectRef daubSplash;
    Engine::Ref<Engine::AudioSource> daubSound;
    Engine::Ref<Engine::AudioSource> wrongSound;
    Engine::ObjectRef oneToGoMarker;

    static constexpr float StampSeconds = 0.22f;
    static constexpr float ShakeSeconds = 0.3f;

    // Shows or hides the one-to-go marker (never over a marked cell).
    void SetOneToGo(bool shown);
    bool IsOneToGo() const { return _oneToGo; }

    // Read-only views for the scene's state snapshot and tests.
    bool IsMarked() const { return _marked; }
    // The board's call of this number has reached the cell.
    bool IsCalled() const { return _called; }
    bool IsInitialized() const { return _initialized; }
    Models::BingoLetter ColumnLetter() const { return _columnLetter; }
    int VerticalIndex() const { return _verticalIndex; }

private:
    void HighlightNumber(int number);
    void ShowCalled(bool shown);
    void Clicked();
    void Mark();
    void Unmark();
    void OnMarked();
    void OnUnmarked();
    Engine::Text* GetText();
    Engine::Button* GetButton();
    Engine::Routine HighLightColor();
    Engine::Routine LerpColor();
    Engine::Routine Stamp();

    Events::Handlers::CardNumberMarkedEventHandler _markedEvent;
    Events::Handlers::CardNumberUnmarkedEventHandler _unmarkedEvent;
    Models::BingoLetter _columnLetter = Models::BingoLetter::B;
    int _verticalIndex = 0;
    bool _initialized = false;
    Engine::Ref<Engine::Text> _text;
    Engine::Color _defaultTextColot = Engine::Color::Black();
    Engine::Color _highlightedTextColor = Engine::Color::White();
    Engine::Ref<Engine::Button> _button;
    bool _marked = false;
    bool _called = false;
    Engine::RoutineHandle _wrongFade;
    Engine::RoutineHandle _stamp;
    bool _oneToGo = false;
    Engine::Color _normalColor = Engine::Color::White();
};

} // namespace Quendal::Code::Infrastructure::Views
