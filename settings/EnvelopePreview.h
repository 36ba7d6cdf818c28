#pragma once
// One envelope: the return address and the addressee lines made from a
// record, what of them goes on the envelope, and where the preview window
// and the printed page put each line.

#include "core/AddressRecord.h"
#include "settings/EnvelopeOptions.h"

#include <QByteArray>
#include <QList>
#include <array>
#include <vector>

namespace vb {

using SenderLines = std::array<QByteArray, 5>;

// A line of text at a place; large: the addressee's font.
struct EnvelopeText {
    int x = 0;
    int y = 0;
    bool large = false;
    QByteArray text;
    bool operator==(const EnvelopeText&) const = default;
};

class EnvelopePreview {
public:
    static constexpr int kReturnWidth = 40;
    static constexpr int kAddresseeWidth = 60;
    // The preview window "Print Envelopes": where it opens, its size, and its
    // two Arial heights, all in window units.
    static constexpr int kWindowX = 10;
    static constexpr int kWindowY = 10;
    static constexpr int kWindowWidth = 500;
    static constexpr int kWindowHeight = 230;
    static constexpr int kSmallFont = 8;
    static constexpr int kLargeFont = 16;

    EnvelopePreview() = default;
    EnvelopePreview(const SenderLines& returnLines, const AddressRecord& record,
                    bool includeCompany);

    const SenderLines& returnLines() const { return m_return; }
    const QByteArray& company() const { return m_company; }
    const QByteArray& person() const { return m_person; }
    const QByteArray& address1() const { return m_address1; }
    const QByteArray& address2() const { return m_address2; }
    const QByteArray& city() const { return m_city; }
    const QByteArray& country() const { return m_country; }
    // Country goes on the envelope unless the return address already ends in it.
    bool includeCountry() const { return m_includeCountry; }

    // The non-empty return-address lines, in order.
    QList<QByteArray> returnBlock() const;
    // The addressee lines that go on the envelope, without gaps.
    QList<QByteArray> addresseeBlock(bool includeCompany, bool includePerson) const;

    // The preview window: small font for the return address (its empty lines
    // keep their rows), large font for the addressee block.
    std::vector<EnvelopeText> previewTexts(bool includeCompany, bool includePerson) const;
    // What a screen reader reads of the preview, both blocks as lines:
    // "From: Ann Lee, 1 Main St. To: Acme Ltd, …".
    QByteArray description(bool includeCompany, bool includePerson) const;

    // The printed page in device units: each block from its position in
    // inches, line after line at its font's height.
    struct Device {
        int dpiX = 300;
        int dpiY = 300;
        int returnLineHeight = 0;
        int addresseeLineHeight = 0;
    };
    std::vector<EnvelopeText> pageTexts(const EnvelopeOptions& options, const Device& device) const;

private:
    SenderLines m_return;
    QByteArray m_company;
    QByteArray m_person;
    QByteArray m_address1;
    QByteArray m_address2;
    QByteArray m_city;
    QByteArray m_country;
    bool m_includeCountry = false;
};

} // namespace vb
