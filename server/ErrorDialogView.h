#pragma once
// What the error manager needs of its dialog: texts, the retry button's visibility, and the
// open/close life of a dialog. The shared dialog base will provide it; until then the minimal
// view below keeps the state without drawing anything.

#include <string>

namespace Orvessa {

class ErrorDialogView {
 public:
  virtual ~ErrorDialogView() = default;
  virtual void SetTitle(const std::string& text) = 0;
  virtual void SetDescription(const std::string& text) = 0;
  virtual void SetTitleButtonText(const std::string& text) = 0;
  virtual void SetRetryButtonVisible(bool isVisible) = 0;
  virtual void Open(bool playSound) = 0;
  virtual void Close() = 0;       // with the close animation
  virtual void ForceClose() = 0;  // at once
  virtual bool IsActive() const = 0;
  virtual bool IsClosing() const = 0;  // the close animation still runs
  // Called once per frame by the manager (animation steps).
  virtual void Tick() {}
};

// Keeps the dialog's state and logs it; the close "animation" lasts until the next frame.
class MinimalErrorDialog final : public ErrorDialogView {
 public:
  void SetTitle(const std::string& text) override { m_Title = text; }
  void SetDescription(const std::string& text) override { m_Description = text; }
  void SetTitleButtonText(const std::string& text) override { m_TitleButtonText = text; }
  void SetRetryButtonVisible(bool isVisible) override { m_IsRetryVisible = isVisible; }
  void Open(bool playSound) override;
  void Close() override;
  void ForceClose() override;
  bool IsActive() const override { return m_IsActive; }
  bool IsClosing() const override { return m_IsClosing; }
  void Tick() override;

  const std::string& Title() const { return m_Title; }
  const std::string& Description() const { return m_Description; }
  const std::string& TitleButtonText() const { return m_TitleButtonText; }
  bool IsRetryVisible() const { return m_IsRetryVisible; }

 private:
  std::string m_Title;
  std::string m_Description;
  std::string m_TitleButtonText;
  bool m_IsRetryVisible = false;
  bool m_IsActive = false;
  bool m_IsClosing = false;
};

}  // namespace Orvessa
