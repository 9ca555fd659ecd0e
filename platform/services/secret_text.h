#pragma once
// A secret (an app token) that only ever leaves in the clear where it is handed to the service
// it belongs to. Everywhere else (log lines, record files, reports) it appears masked: its
// first two characters, an ellipsis and its length ("ab…(24)"); a secret shorter than eight
// characters shows no character at all.
#include <string>

namespace gl {

class SecretText {
public:
    SecretText() = default;
    explicit SecretText(std::string secret) : secret_(std::move(secret)) {}

    const std::string& reveal() const { return secret_; }
    std::string masked() const;
    bool empty() const { return secret_.empty(); }

private:
    std::string secret_;
};

}  // namespace gl
