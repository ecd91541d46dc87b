#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/objects/Component.h"
#include "engine/objects/Ref.h"
#include "engine/ui/Button.h"
#include "game/cards/CardNumberView.h"
#include "game/cards/WinBurstView.h"
#include "game/core/BingoCardNumbers.h"
#include "game/gameflow/EventHandlers.h"
#include "game/gameflow/IBingoCardViewController.h"
#include "game/progress/PlayerStatistics.h"

#include <array>
#include <functional>
#include <string_view>
#include <vector>

namespace Quendal::Code::Infrastructure::Views {

// One 5x5 card: deals its numbers, records marks and judges the player's claims.
class BingoCardView : public Engine::Component, public Interfaces::IBingoCardViewController {
public:
    static constexpr int UnmarkedNumber = -1;
    static constexpr int RowsCount = 5;
    static constexpr int ColumnsCount = 5;
    // Rows, columns, both diagonals and the corners.
    static constexpr int LinesCount = 13;

    BingoCardView();

    // The cell field a scene binds for cell [row][column] (0-based): `_cardNumberView_<row+1><column+1>`.
    Engine::Ref<CardNumberView>& CellField(int row, int column);

    // Set by the scene.
    Engine::ObjectRef _numbersPanel;
    Engine::ObjectRef _badBingoPanel;
    Engine::ObjectRef _winBingoPanel;
    Engine::Ref<Engine::Button> _bingoButton;
    Engine::Ref<Engine::AudioSource> _badBingoAudioSource;
    Engine::Ref<Engine::AudioSource> _winBingoAudioSource;
    // Optional, set by the scene: a glow around the bingo button that pulses while the card holds a
    // complete line it has not claimed.
    Engine::ObjectRef _bingoButtonGlow;
    // Optional: a stroke over each line's cells (in the claim's order of lines), shown for good once
    // a claim wins on that line, and the celebration a win plays over the card.
    std::array<Engine::ObjectRef, 13> _winLineStrikes;
    Engine::Ref<WinBurstView> _winBurst;
    static constexpr float BadClaimShakeSeconds = 0.35f;
    Engine::Ref<CardNumberView> _cardNumberView_11;
    Engine::Ref<CardNumberView> _cardNumberView_21;
    Engine::Ref<CardNumberView> _cardNumberView_31;
    Engine::Ref<CardNumberView> _cardNumberView_41;
    Engine::Ref<CardNumberView> _cardNumberView_51;
    Engine::Ref<CardNumberView> _cardNumberView_12;
    Engine::Ref<CardNumberView> _cardNumberView_22;
    Engine::Ref<CardNumberView> _cardNumberView_32;
    Engine::Ref<CardNumberView> _cardNumberView_42;
    Engine::Ref<CardNumberView> _cardNumberView_52;
    Engine::Ref<CardNumberView> _cardNumberView_13;
    Engine::Ref<CardNumberView> _cardNumberView_23;
    Engine::Ref<CardNumberView> _cardNumberView_33;
    Engine::Ref<CardNumberView> _cardNumberView_43;
    Engine::Ref<CardNumberView> _cardNumberView_53;
    Engine::Ref<CardNumberView> _cardNumberView_14;
    Engine::Ref<CardNumberView> _cardNumberView_24;
    Engine::Ref<CardNumberView> _cardNumberView_34;
    Engine::Ref<CardNumberView> _cardNumberView_44;
    Engine::Ref<CardNumberView> _cardNumberView_54;
    Engine::Ref<CardNumberView> _cardNumberView_15;
    Engine::Ref<CardNumberView> _cardNumberView_25;
    Engine::Ref<CardNumberView> _cardNumberView_35;
    Engine::Ref<CardNumberView> _cardNumberView_45;
    Engine::Ref<CardNumberView> _cardNumberView_55;

    // IBingoCardViewController
    Events::Handlers::EventHandler& BadBingoStated() override { return _badBingoStated; }
    Events::Handlers::EventHandler& WinBingoStated() override { return _winBingoStated; }
    bool Finished() const override { return _finished; }
    bool IsWinBingo() const override { return _isWinBingo; }
    void DisableCard() override;
    void EnableCard() override;

    void DisableCardNumbersInput();
    void EnableCardNumbersInput();
    void ResetBingo();
    void ResetBadBingo();
    void ShowResult();
    // Adds this card's complete lines to the game's total.
    void FindTotalBingos();
    // The card's complete lines by kind.
    Scripts::PlayerStatistics::Lines CompleteLines() const;
    // The marks that the card's nearest line still needs: 0 once a line is complete.
    int MarksToGo() const;

    void OnCreate() override;
    void OnFirstFrame() override;

    // Read-only views for the scene's state snapshot and tests.
    const Models::BingoCardNumbers& MarkedNumbersMap() const { return _markedNumbersMap; }
    const Models::BingoCardNumbers& NumbersOnCard() const { return _numbersOnCard; }
    CardNumberView* CellAt(int row, int column) const { return _cardNumberViewsMap[row][column].Get(); }

    using CellIndex = std::array<int, 2>; // [row, column]
    // The unmarked cells that would each complete a line.
    std::vector<CellIndex> OneToGoCells() const;
    // A complete line that no claim has judged yet.
    bool HasUnclaimedLine() const;
    // The button glows (with the player's hints on).
    bool Glowing() const { return _glowing; }
    // The lines (0-12, in the claim's order) that winning claims have struck through.
    std::vector<int> StruckLines() const;

private:
    using Line = std::vector<int>;

    Models::BingoCardNumbers RetrieveRandomNumbersForCard();
    void InitializeCardNumbersMap();
    void OnNumberMarked(Events::Handlers::Sender sender, const Events::Args::CardNumberMarkedEventArgs& e);
    void OnNumberUnmarked(Events::Handlers::Sender sender,
                          const Events::Args::CardNumberUnmarkedEventArgs& e);
    void ForEachNumber(const std::function<void(CardNumberView&)>& action);
    void OnBingoButtonPressed();
    // The statistics' fastest claim: how many balls the game's first winning claim took.
    void RecordFirstWin();
    void PlayWinBingoSound();
    void PlayBadBingoSound();
    void TurnToCardWinBingoView();
    void TurnToCardBadBingoView();
    void OnWinBingoStated();
    void OnBadBingoStated();
    void RefreshHints();
    // A complete line's stroke is made while it waits for the claim that shows it.
    void ExpectStrikes();
    bool IsLineComplete(std::size_t line) const;
    void StrikeWinningLines();

    Engine::Routine PulseGlow();

    bool CheckForBingo();
    bool IsLineMarkedInRow(int rowIndex) const;
    Line GetLineFromRow(int rowIndex) const;
    bool IsLineMarkedInColumn(int columnIndex) const;
    Line GetLineFromColumn(int columnIndex) const;
    bool IsUpLeftToDownRightDiagonalMarked() const;
    Line GetUpLeftToDownRightDiagonal() const;
    bool IsUpRightToDownLeftDiagonalMarked() const;
    Line GetUpRightToDownLeftDiagonal() const;
    bool IsCornerNumbersMarked() const;
    Line GetCornerNumbers() const;
    bool AllNumbersInLineWereGenerated(const Line& lineNumbers) const;
    // Every complete line in the fixed order; a claim also moves the lifetime counters.
    std::vector<Line> CollectFullMarkedLines(bool claim);
    // Moves the counter under `key` for line `lineIndex` (0-12) unless this card already counted that
    // line in this game; answers the counter's stored value.
    int CountLine(int lineIndex, std::string_view key);

    Models::BingoCardNumbers _markedNumbersMap{};
    std::array<std::array<Engine::Ref<CardNumberView>, ColumnsCount>, RowsCount> _cardNumberViewsMap{};
    Models::BingoCardNumbers _numbersOnCard{};
    Events::Handlers::EventHandler _badBingoStated;
    Events::Handlers::EventHandler _winBingoStated;
    bool _finished = false;
    bool _isWinBingo = false;
    // Lines whose lifetime counter this card has already moved in this game.
    std::array<bool, LinesCount> _countedLines{};
    bool _glowing = false;
    Engine::RoutineHandle _glowPulse;
    std::array<bool, LinesCount> _struckLines{};
};

} // namespace Quendal::Code::Infrastructure::Views
