#pragma once
// The Export and Import file dialogs' three types: while vCard or CSV is
// chosen a line under the types says that the separator and delimiter do
// not apply, and a name saved without an extension gets the type's own.

class QFileDialog;

namespace vb {

class ExchangeFileTypes {
public:
    static constexpr const char* kNoteName = "ExchangeTypeNote";
    // For a non-native dialog whose name filters are ExchangeFormats::fileTypes().
    static void prepare(QFileDialog& dialog);
};

} // namespace vb
