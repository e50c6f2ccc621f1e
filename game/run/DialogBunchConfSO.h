#pragma once
// Dialogue bunches: sequences of spoken lines, each a text key that marks its speaker.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

class DialogDef {
public:
    std::string ContentKey;

    // The speaker of the line, from the first marker found in the key; empty without one.
    std::string CharactorKey() const;
};

class DialogBunchDef {
public:
    std::string Key;
    std::vector<DialogDef> Dialogs;
};

class DialogBunchConfSO {
public:
    std::vector<DialogBunchDef> DialogBunchDefList;

    const DialogBunchDef* GetDialogBunchDefByKey(const std::string& bunchKey) const;
    // A bunch of that key exists and has a line; of several with one key, the last is tested.
    bool IsThisBunchDefValid(const std::string& bunchKey) const;
};

void from_json(const nlohmann::json& j, DialogDef& c);
void from_json(const nlohmann::json& j, DialogBunchDef& c);
void from_json(const nlohmann::json& j, DialogBunchConfSO& c);
