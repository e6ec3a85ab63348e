#pragma once

// What the application delegate asks of the running game screen (the layer named
// "MAIN_SCENE_LAYER") when the app goes to the background: store the game in progress.
// The game, puzzle and handicap screens implement it.
class GameSaver {
public:
    static constexpr const char* kMainLayerName = "MAIN_SCENE_LAYER";

    virtual ~GameSaver() = default;
    // Has the board write its saved-game string and commits the user model.
    virtual void saveGame() = 0;
    // True for the single- and two-player game screen (the delegate logs it).
    virtual bool isPlainGameScreen() const { return false; }
};
