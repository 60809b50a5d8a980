#pragma once

// What the remove and the rename dialog share: the layout, a provider of the
// dialog's own whose output goes into the output box, the list of entries
// with check boxes, the switch-off box, and the OK that works in two steps
// (the first applies the checked entries and leaves the output on screen,
// the second closes).

#include <map>
#include <string>
#include <vector>

#include "infra/ref_counted.h"
#include "infra/setting_names.h"
#include "monitor/output_box_sink.h"
#include "provider/scc_provider.h"
#include "ui/dialog.h"

namespace harbrook::monitor {

class CMonitorFilesDlg : public ui::Dialog {
  public:
    ~CMonitorFilesDlg() override;

  protected:
    // `switchSetting` is the setting the switch-off box stores.
    CMonitorFilesDlg(ui::DialogTemplate dialogTemplate, const infra::Setting& switchSetting);

    // One listed entry: the path its folder group is taken from, and the
    // text the list shows.
    struct Entry {
        std::string path;
        std::string text;
    };

    // Reads the kind's table (ProviderLock held), nested entries dropped.
    virtual std::vector<Entry> TakeEntries() = 0;
    // The caption and the second line, translated.
    virtual std::string Caption() const = 0;
    virtual std::string SecondLine() const = 0;
    // Before the work, whether or not it was done already.
    virtual void BeforeWork() {}
    // WatchedSet for one entry (ProviderLock held).
    virtual void NoteChoice(const std::string& path, bool checked) = 0;
    // Applies the checked entries of one folder to the repository; the
    // provider has the working copy's project open.
    virtual void ApplyGroup(const std::vector<std::string>& paths, const std::string& comment) = 0;
    // Cancel, and the close after the work.
    virtual void EmptyTables() = 0;

    provider::CSccProvider& Provider() { return *provider_; }
    // A line in the output box.
    void WriteOutput(const std::string& line);

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    // The provider goes with the dialog; the output box too.
    void OnDestroy() override;

  private:
    bool RepositoryAnswers(const std::string& root);
    void DoWork();
    void CloseWith(int result);
    void ReleaseProvider();

    std::string switchSetting_;
    infra::RefPtr<OutputBoxSink> sink_;
    infra::RefPtr<provider::CSccProvider> provider_;
    std::vector<Entry> entries_;
    bool switchedOff_ = false;
};

}  // namespace harbrook::monitor
