#pragma once
// Benchmarks answer every message at once: Yes, without showing anything.

#include "platform/MessageService.h"

namespace vb::bench {

class SilentMessages : public MessageService {
public:
    int show(const QByteArray&, const QByteArray&, int, MsgOwner) override {
        return MsgResult::Yes;
    }
    void beep() override {}
};

} // namespace vb::bench
