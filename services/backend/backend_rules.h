#pragma once
// Helpers of the access rules (backend_rules.cpp), shared with the core and the functions.
#include <string>

namespace services::backend {

// "UserChat" of "UserChat/x/y".
inline std::string TopCollection(const std::string& collection) { return collection.substr(0, collection.find('/')); }
// Whether a collection's documents are readable one by one (so a count must look at each).
bool PerDocumentRights(const std::string& collection);
// The field names of help requests and team offers in chat messages.
inline constexpr char kTypeChat[] = "typeChat";
inline constexpr char kDonors[] = "idMemberDonate";
inline constexpr char kMoreInfo[] = "moreInfo";
inline constexpr char kMaxDonate[] = "maxDonate";
// The server-kept record of a help request: its kind, maximum and donors ("_HelpRequest"/message id).
inline constexpr char kHelpRequests[] = "_HelpRequest";
// The player's progress as the server keeps it ("_Progress"/uid): level, won levels, the open ticket, season wins.
inline constexpr char kProgressRecords[] = "_Progress";
// The game's own boards, known without an operator's document: the level board, the seasonal one, the teams'.
inline constexpr char kGameLevelBoard[] = "pqglw3JSbtzWmCyhaVSO";
inline constexpr char kGameSeasonalBoard[] = "SZGuGk3TYfH9nLhxz5yR";
inline constexpr char kGameTeamBoard[] = "teamLevelBoard";
// The pass frame whose unexpired unlock gives a player the golden name ("unlockedFrames"."FrameMP": unix seconds).
inline constexpr char kGoldenFrame[] = "FrameMP";

}  // namespace services::backend
