#pragma once

#include "data/GameLanguage.h"
#include "data/GameMode.h"

#include <string>
#include <vector>

// The one in-memory record of what the player chose or achieved: sound, language, theme,
// opponent and level, who moves first, solved puzzles, the current puzzle, the handicap
// choice and the saved game of every mode. Screens read and write it through the accessors;
// commitSetting() writes it whole as the user-data document. It is also the gate through
// which captions are translated (getText).
//
// Main thread only; the model has no lock (the host's language hint is handed over to the
// main thread, see LanguageHint.h). The shared instance comes from getInstance(); tests may
// build models of their own.
class UserModel {
public:
    // The shared model, created and loaded from the stored document on the first call.
    static UserModel* getInstance();

    UserModel() = default;
    virtual ~UserModel() = default;
    UserModel(const UserModel&) = delete;
    UserModel& operator=(const UserModel&) = delete;

    virtual bool getIsSoundFx() const { return isSoundFx; }
    virtual void setIsSoundFx(bool value) { isSoundFx = value; }
    virtual bool getIsMusic() const { return isMusic; }
    virtual void setIsMusic(bool value) { isMusic = value; }
    virtual bool getIsVibrate() const { return isVibrate; }
    virtual void setIsVibrate(bool value) { isVibrate = value; }
    virtual bool getIsFirstOpen() const { return isFirstOpen; }
    virtual void setIsFirstOpen(bool value) { isFirstOpen = value; }
    virtual float getAudioVolume() const { return audioVolume; }
    virtual void setAudioVolume(float value) { audioVolume = value; }
    virtual int getBoardType() const { return boardType; }
    virtual void setBoardType(int value) { boardType = value; }
    virtual GAME_MODE getGameMode() const { return gameMode; }
    virtual void setGameMode(GAME_MODE value) { gameMode = value; }
    virtual GAME_LANGUAGE getLanguage() const { return language; }
    virtual void setLanguage(GAME_LANGUAGE value) { language = value; }
    virtual std::string getAIName() const { return aiName; }
    virtual void setAIName(std::string value) { aiName = std::move(value); }
    // The program of the player's UCI engine, as the player named it (a path, or a name
    // looked for on the PATH); empty: the one found installed.
    virtual std::string getEnginePath() const { return enginePath; }
    virtual void setEnginePath(std::string value) { enginePath = std::move(value); }
    virtual int getAILevel() const { return aiLevel; }
    virtual void setAILevel(int value) { aiLevel = value; }
    virtual bool getIsAIFirst() const { return isAIFirst; }
    virtual void setIsAIFirst(bool value) { isAIFirst = value; }
    virtual bool getIsGameSceneWaiting() const { return isGameSceneWaiting; }
    virtual void setIsGameSceneWaiting(bool value) { isGameSceneWaiting = value; }
    virtual std::vector<bool> getPuzzles_win() const { return puzzles_win; }
    virtual void setPuzzles_win(std::vector<bool> value) { puzzles_win = std::move(value); }
    virtual int getPuzzle() const { return puzzle; }
    virtual void setPuzzle(int value) { puzzle = value; }
    // The clocks of the saved games (savedstrings::isClockList).
    virtual std::string getGameClocks() const { return gameClocks; }
    virtual void setGameClocks(std::string value) { gameClocks = std::move(value); }
    virtual std::string getForgoStr() const { return forgoStr; }
    virtual void setForgoStr(std::string value) { forgoStr = std::move(value); }
    virtual std::string getGameStr() const { return gameStr; }
    virtual void setGameStr(std::string value) { gameStr = std::move(value); }
    virtual std::string getTwoPlayerStr() const { return twoPlayerStr; }
    virtual void setTwoPlayerStr(std::string value) { twoPlayerStr = std::move(value); }
    // The game from a set-up position (SetupGame's stored form), "" for none.
    virtual std::string getSetupGameStr() const { return setupGameStr; }
    virtual void setSetupGameStr(std::string value) { setupGameStr = std::move(value); }
    // This session's game screen plays the set-up game (not stored: the menu clears it).
    virtual bool getIsSetupGameOn() const { return isSetupGameOn; }
    virtual void setIsSetupGameOn(bool value) { isSetupGameOn = value; }
    // The next game screen opens with its analysis shown (the editor's Analyse; not stored).
    virtual bool getIsAnalysisAsked() const { return isAnalysisAsked; }
    virtual void setIsAnalysisAsked(bool value) { isAnalysisAsked = value; }
    virtual std::string getSavePuzzleStr() const { return savePuzzleStr; }
    virtual void setSavePuzzleStr(std::string value) { savePuzzleStr = std::move(value); }
    virtual std::string getForgoGameStr() const { return forgoGameStr; }
    virtual void setForgoGameStr(std::string value) { forgoGameStr = std::move(value); }
    // The notation of the move list: "wxf", "chinese", "vietnamese", "iccs", or "" for the
    // one of the interface language.
    virtual std::string getNotation() const { return notation; }
    virtual void setNotation(std::string value) { notation = std::move(value); }
    // The game modes whose board is shown turned round (their numbers, "1" for two players).
    virtual std::string getFlippedModes() const { return flippedModes; }
    virtual void setFlippedModes(std::string value) { flippedModes = std::move(value); }

    // Reloads the stored document into this model, overwriting every stored property.
    void loadSetting();
    // Stores the whole model as the user-data document. False when it could not be written
    // (logged; rl::UserDefault::getLastWriteError() says why); the stored document is then
    // the previous one.
    bool commitSetting();
    // Clears the saved game of the mode (GAME_STR, TWOPLAYER_STR, SAVEPUZZLE_STR or
    // FORGOGAME_STR) because a board could not replay it, keeps the old string aside in the
    // store (UserDataController::UNREPLAYABLE_PREFIX + that key) so it can be recovered, and
    // commits. False when the store could not be written.
    bool clearUnreplayableGame(GAME_MODE mode);
    // Sound effects at full volume when isSoundFx, silent otherwise; music is left alone.
    void applySetting();
    // Marks the current puzzle solved, growing puzzles_win as needed (an index outside the
    // content database's puzzles marks the first, as the puzzle board shows it). Does not
    // store.
    void onPuzzleWin();
    // The caption for an English key: the key itself in English, the database's
    // Vietnamese text otherwise.
    std::string getText(const std::string& key) const;

private:
    bool isSoundFx = true;
    bool isMusic = false;
    bool isVibrate = true;
    bool isFirstOpen = true;
    float audioVolume = 1.0f;
    int boardType = 1;
    GAME_MODE gameMode = MODE_SINGLE_PLAYER;
    GAME_LANGUAGE language = LANGUAGE_ENGLISH;
    std::string aiName = "XQWLight";
    std::string enginePath;
    int aiLevel = 0;
    bool isAIFirst = false;
    bool isGameSceneWaiting = false;
    std::vector<bool> puzzles_win = {false};
    int puzzle = 0;
    std::string forgoStr;
    std::string gameStr;
    std::string twoPlayerStr;
    std::string savePuzzleStr;
    std::string forgoGameStr;
    std::string notation;
    std::string flippedModes;
    std::string setupGameStr;
    bool isSetupGameOn = false;
    bool isAnalysisAsked = false;
    std::string gameClocks;
};
