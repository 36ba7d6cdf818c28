#pragma once
// A help service that only notes which help was asked for, and by whom.

#include "controls/HelpService.h"

#include <QByteArray>
#include <QWidget>
#include <vector>

namespace vb::test {

class RecordingHelp : public HelpService {
public:
    void open(int id, QWidget* owner) override {
        ids.push_back(id);
        owners.push_back(owner);
    }
    void open(QByteArrayView name, QWidget*) override { names.push_back(name.toByteArray()); }
    std::vector<int> ids;
    std::vector<QWidget*> owners;
    std::vector<QByteArray> names;
};

} // namespace vb::test
