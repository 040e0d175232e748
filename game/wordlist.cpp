/*
 * Stores the secret words twice: once as readable string views, and once as rows of five QChars
 * worked out from them by the compiler. A word is edited in kWords alone; inUtf16() checks its
 * length and widens it, and kWordsUtf16 keeps the result for mnunewgame_Click(), which lays its
 * QStrings directly over the rows. The three must stay in this sequence, since each is built from
 * the one before. The header has to come first as well: its extern declarations give the two
 * tables external linkage, which a constexpr variable at namespace scope would otherwise lack.
 */
#include "wordlist.h"

namespace words {

// Entry 129 sits between "chewy" and "choke", like its neighbours in alphabetical order.
// clang-format off
constexpr std::array<std::string_view, kCount> kWords = {
    "happy", "shift", "color", "eight", "ennui", "money", "three", "juice", "final", "topic", // 1-10
    "first", "leave", "bored", "brown", "after", "lucky", "lunch", "trash", "block", "sites", // 11-20
    "other", "alive", "femur", "retry", "deuce", "couch", "count", "coral", "bully", "built", // 21-30
    "orbit", "order", "refry", "shore", "short", "endow", "tight", "white", "whirl", "windy", // 31-40
    "wiper", "habit", "plush", "guppy", "alien", "algae", "perch", "elite", "alone", "house", // 41-50
    "aback", "abate", "abhor", "abide", "about", "crazy", "acute", "adapt", "admit", "affix", // 51-60
    "again", "ahead", "ahold", "align", "aloud", "amaze", "amend", "amiss", "angry", "angst", // 61-70
    "apart", "apron", "arena", "armor", "aroma", "arson", "attic", "avoid", "awake", "award", // 71-80
    "axiom", "banal", "bangs", "barge", "balmy", "baron", "batch", "beefy", "begin", "beige", // 81-90
    "being", "belch", "bezel", "binge", "birth", "black", "green", "whole", "blend", "blind", // 91-100
    "blurt", "bossy", "bowed", "bowel", "brass", "bread", "brick", "brood", "brush", "buddy", // 101-110
    "bulge", "cabin", "cadet", "caddy", "caged", "cameo", "campy", "canal", "candy", "canoe", // 111-120
    "caper", "cargo", "chain", "chair", "chalk", "chant", "charm", "chewy", "child", "choke", // 121-130
    "circa", "civil", "claim", "click", "climb", "clone", "clown", "coast", "cocoa", "court", // 131-140
    "crack", "crimp", "crisp", "crude", "cubic", "curve", "daily", "dance", "death", "debug", // 141-150
    "decal", "decoy", "delay", "delta", "demon", "depot", "devil", "diary", "diner", "doing", // 151-160
    "dowel", "drama", "drawn", "drift", "drool", "drown", "dryer", "duped", "dwarf", "dwell", // 161-170
    "dying", "easel", "ebony", "eject", "elect", "elope", "elude", "ember", "enact", "ended", // 171-180
    "enjoy", "ensue", "equip", "erupt", "ethic", "evade", "every", "evict", "exact", "excel", // 181-190
    "exert", "exist", "expel", "facet", "faded", "faint", "false", "fancy", "farse", "favor", // 191-200
    "felon", "fence", "fetch", "fiber", "field", "fifth", "filth", "finer", "fired", "fixed", // 201-210
    "flail", "flake", "flash", "flesh", "fling", "flock", "flood", "flour", "fluid", "flunk", // 211-220
    "flute", "foray", "forgo", "frail", "fresh", "frown", "fungi", "furry", "fused", "gauze", // 221-230
    "gavel", "geese", "genre", "ghost", "giant", "given", "glaze", "glide", "glory", "gnash", // 231-240
    "going", "goofy", "gorge", "grace", "graph", "grief", "group", "growl", "grump", "guess", // 241-250
    "guest", "guide", "gusto", "gypsy", "hairy", "harsh", "hazel", "heart", "hedge", "hefty", // 251-260
    "heist", "hello", "herbs", "hitch", "hobby", "honor", "horse", "hotel", "human", "hunch", // 261-270
    "husky", "ideal", "idiom", "igloo", "image", "imbue", "index", "inept", "infer", "inlaw", // 271-280
    "irate", "issue", "joint", "joker", "jolly", "joust", "jumpy", "kicks", "kluge", "knarl", // 281-290
    "knees", "knife", "knoll", "labor", "laced", "larva", "leafy", "leash", "ledge", "liked", // 291-300
    "limbo", "limbs", "limit", "liner", "local", "lofty", "logic", "loser", "lover", "loyal", // 301-310
    "lucid", "macro", "madly", "magic", "magma", "major", "manic", "marsh", "match", "meant", // 311-320
    "medal", "media", "medic", "merge", "meter", "micro", "midst", "mimic", "minor", "misty", // 321-330
    "mixer", "moody", "moral", "motto", "mouth", "movie", "mural", "music", "naive", "nasty", // 331-340
    "never", "newly", "nicer", "nifty", "ninth", "noise", "notch", "nudge", "oasis", "obese", // 341-350
    "ocean", "oddly", "often", "oiled", "olive", "ounce", "outdo", "overt", "owned", "pager", // 351-360
    "panel", "panic", "pants", "paper", "party", "patsy", "peace", "pecan", "pedal", "penny", // 361-370
    "peril", "perky", "pesky", "phase", "phone", "picky", "pitch", "place", "plain", "plaza", // 371-380
    "plump", "poker", "polar", "posse", "pouch", "pound", "prank", "price", "prime", "prism", // 381-390
    "probe", "proof", "prove", "proxy", "pulse", "pupil", "purse", "quail", "quake", "quart", // 391-400
    "queen", "quick", "quiet", "quota", "quote", "rabid", "radar", "rally", "ranch", "razor", // 401-410
    "reach", "ready", "relax", "relay", "relic", "renew", "repay", "retch", "reuse", "revel", // 411-420
    "rhyme", "right", "rigid", "risky", "rocky", "royal", "ruins", "rules", "rumor", "rural", // 421-430
    "rusty", "sadly", "salad", "salon", "salty", "sandy", "sauce", "scalp", "scarf", "scent", // 431-440
    "scoff", "scoop", "scowl", "scrub", "seize", "sense", "seven", "shaft", "shape", "sheep", // 441-450
    "shelf", "shirt", "sieve", "sight", "sixth", "skill", "skull", "skunk", "slang", "slate", // 451-460
    "sleep", "slide", "slimy", "slope", "slump", "smack", "smart", "smell", "smoke", "snack", // 461-470
    "snake", "snore", "snowy", "soapy", "soggy", "solar", "sonic", "sound", "space", "spasm", // 471-480
    "spawn", "speak", "spice", "spill", "spoof", "sport", "spree", "staff", "stage", "stamp", // 481-490
    "stand", "stark", "state", "steak", "steep", "stern", "stick", "stint", "stock", "storm", // 491-500
    "story", "stove", "strap", "strut", "stuff", "stump", "suave", "suede", "sugar", "super", // 501-510
    "surge", "swamp", "swarm", "sweat", "sweet", "swell", "swift", "sword", "table", "tacky", // 511-520
    "taken", "tango", "taste", "taxes", "tease", "teeth", "tempt", "tenor", "tenth", "terse", // 521-530
    "theft", "their", "thick", "thief", "think", "third", "thorn", "thumb", "tipsy", "tired", // 531-540
    "toast", "today", "token", "torch", "total", "towel", "toxic", "trace", "track", "tract", // 541-550
    "tread", "tried", "trite", "troll", "troop", "truck", "trunk", "tryst", "tulip", "tumor", // 551-560
    "tunic", "tutor", "twice", "twine", "twirl", "twist", "ulcer", "under", "unify", "union", // 561-570
    "unity", "until", "unzip", "urine", "usage", "usher", "using", "vague", "value", "vapor", // 571-580
    "vault", "venom", "verge", "video", "vigil", "vinyl", "visit", "vista", "vocal", "vogue", // 581-590
    "vomit", "vowel", "waste", "wedge", "weigh", "weird", "whale", "wharf", "wheel", "which", // 591-600
    "while", "widow", "wired", "woman", "wordy", "worry", "worth", "wrath", "wreck", "wrist", // 601-610
    "wrong", "wryly", "yearn", "yield", "young", "youth", "zebra", // 611-617
};
// clang-format on

namespace {

// Row k of the result is word k of kWords, so both tables share one numbering and a reordering of
// kWords carries over by itself. The call below initialises a constexpr variable, which forces the
// whole function to run during compilation; anything added here must therefore be allowed in a
// constant expression. It can read the words because kWords is defined as constexpr above; the
// extern const declaration in the header alone would not make their values usable here.
constexpr std::array<std::array<QChar, 5>, kCount> inUtf16()
{
    // Starts as null characters, and the loops then overwrite all 617 * 5 = 3085 of them. A row
    // has room for the five letters and no terminator, so whoever reads one must give the length,
    // as the 5 passed to QString::fromRawData() does.
    std::array<std::array<QChar, 5>, kCount> table {};
    // This also visits entries that were never written. If kWords had 616 words for a kCount of
    // 617, the last view would be empty and its size of 0 would be caught below; with 618 words
    // the initialiser of kWords would already fail to compile.
    for (size_t k = 0; k < kWords.size(); ++k) {
        // The length is tested before any letter is copied. A word of four letters would make the
        // copy read past the end of its view, and one of six would lose its last letter without
        // notice. Reaching a throw means that the initialiser of kWordsUtf16 is no longer a
        // constant expression, which the compiler must reject.
        if (kWords[k].size() != 5)
            throw "every word has five letters"; // stops the build
        // Widens one char to one UTF-16 unit, which is right for plain ASCII letters: the "h" of
        // "happy", 0x68, becomes U+0068. No decoding takes place, so an accented letter stored as
        // two UTF-8 bytes would count as two letters in the size test and come out as two wrong
        // characters. Case is kept; the set-up of a game makes the capitals.
        for (size_t i = 0; i < 5; ++i)
            table[k][i] = QChar(char16_t(kWords[k][i]));
    }
    return table;
}

} // namespace

// Has static storage and lasts as long as the program, which the strings made with
// QString::fromRawData() rely on, because they point into these rows instead of owning a copy. It
// is constant-initialised, so it is ready before any code runs. Entry 129 of the game's word list,
// for example, is row 128 here, "child".
constexpr std::array<std::array<QChar, 5>, kCount> kWordsUtf16 = inUtf16();

} // namespace words
