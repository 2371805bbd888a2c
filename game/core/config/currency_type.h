#pragma once
// The currencies of the game.
#include <string>

namespace game {

enum class CurrencyType {
    Coin = 1,
    Key = 2,
    Star = 3,
    Heart = 4,
    UHeart = 104,  // unlimited lives
};

// The member's name ("UHeart"); the number as text for a value without a name.
inline std::string ToString(CurrencyType type) {
    switch (type) {
        case CurrencyType::Coin:
            return "Coin";
        case CurrencyType::Key:
            return "Key";
        case CurrencyType::Star:
            return "Star";
        case CurrencyType::Heart:
            return "Heart";
        case CurrencyType::UHeart:
            return "UHeart";
    }
    return std::to_string(static_cast<int>(type));
}

}  // namespace game
