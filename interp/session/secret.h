// Core only: a secret text (a password) that is wiped when it goes.
#pragma once
#include <cstring>
#include <string>

// Holds a copy of a secret; its bytes are overwritten with zeros on every way
// out. Never printed, logged or stored in a variable.
struct SecretText {
    std::string text;  // the secret; empty for none

    SecretText() = default;
    SecretText(const SecretText&) = delete;
    SecretText& operator=(const SecretText&) = delete;
    ~SecretText() { wipe(); }
    // Takes the secret from the word and wipes the word where it lies.
    void take(char* word) {
        wipe();
        if (!word) return;
        size_t n = strlen(word);
        text.reserve(n + 1);
        text.assign(word, n);
        explicit_bzero(word, n);
    }
    void wipe() {
        if (!text.empty()) explicit_bzero(&text[0], text.size());
        text.clear();
    }
    const char* get() const { return text.empty() ? nullptr : text.c_str(); }
};

// The text that stands where a secret was.
inline constexpr char k_secret_mask[] = "******";
