/*
 * Damages sample text with a caller-owned random generator, so that a fixed seed gives the same
 * run of damaged texts and a failure can be repeated.
 */
#pragma once

#include <random>
#include <string>

/// `text` after a few random cuts, stray bytes, repeats and troublesome words.
inline std::string Mutated(std::string text, std::mt19937& random)
{
    const char* const words[] = {"-1", "0",  "2147483648", "-2147483648", "1e39", "3e38", "nan", "/",
                                 "\\", "\n", "\\\n",       "\"",          "--",   " ",    "#",   "."};
    // The emptiness check also stops the edits once a cut leaves nothing, since `% text.size()`
    // would then divide by zero.
    for (auto edits = 1 + random() % 3; edits > 0 && !text.empty(); --edits) {
        const std::size_t at = random() % text.size();
        switch (random() % 6) {
        case 0: text.resize(at); break;
        case 1: text.erase(at, 1 + random() % 6); break;
        case 2: text[at] = static_cast<char>(random()); break;
        case 3: text[at] = static_cast<char>('0' + random() % 10); break;
        case 4: text.insert(at, text.substr(random() % text.size(), random() % 20)); break;
        default: text.insert(at, words[random() % std::size(words)]);
        }
    }
    return text;
}
