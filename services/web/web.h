#pragma once
// In-app web views and opening a URL in the system (browser, store page, mail client).
//
// Contract (local stand-ins):
// - A web view answers `LoadURL` with "page started" in the next frame, then "page loaded" 0.2 s later for
//   http(s) pages and for "file://" pages that exist; a missing file answers an error ("file not found: " + path)
//   instead of "loaded"; other schemes (such as "mailto:") only start. A script that reads navigator.userAgent
//   posts "ua=" + the user agent back as a page message. Nothing is fetched from the network.
// - `OpenURL` records the address and takes the app off the front for one frame; nothing outside the program is
//   launched.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "services/core/lifetime.h"

namespace services {

// Handlers of one web view, called on the main thread.
struct WebViewCallbacks {
    std::function<void(const std::string&)> onMessage;
    std::function<void(const std::string&)> onError;
    std::function<void(const std::string&)> onLoaded;
    std::function<void(const std::string&)> onStarted;
};

class IWebView {
  public:
    virtual ~IWebView() = default;
    virtual void Init(WebViewCallbacks callbacks, bool enableZoom) = 0;
    virtual void LoadURL(const std::string& url) = 0;
    virtual void EvaluateJS(const std::string& script) = 0;
    virtual void SetMargins(int left, int top, int right, int bottom) = 0;
    virtual void SetVisibility(bool visible) = 0;
    virtual bool visible() const = 0;
    // The last address loaded.
    virtual const std::string& url() const = 0;
};

class IWebViewFactory {
  public:
    virtual ~IWebViewFactory() = default;
    // A new web view carried by an object of that name ("WebViewObject").
    virtual std::shared_ptr<IWebView> Create(const std::string& objectName) = 0;
    static std::shared_ptr<IWebViewFactory> CreateLocal();
};

class IUrlOpener {
  public:
    virtual ~IUrlOpener() = default;
    virtual void OpenURL(const std::string& url) = 0;
    static std::shared_ptr<IUrlOpener> CreateLocal();
};

class LocalWebView : public IWebView {
  public:
    explicit LocalWebView(std::string objectName) : objectName_(std::move(objectName)) {}
    void Init(WebViewCallbacks callbacks, bool enableZoom) override;
    void LoadURL(const std::string& url) override;
    void EvaluateJS(const std::string& script) override;
    void SetMargins(int left, int top, int right, int bottom) override;
    void SetVisibility(bool visible) override { visible_ = visible; }
    bool visible() const override { return visible_; }
    const std::string& url() const override { return url_; }

    const std::string& objectName() const { return objectName_; }
    bool zoom() const { return zoom_; }
    int marginTop() const { return margins_[1]; }
    static constexpr const char* kUserAgent = "Mozilla/5.0 (X11; Linux x86_64) SandlowWebView/1.0";

  private:
    std::string objectName_;
    WebViewCallbacks callbacks_;
    bool zoom_ = false;
    bool visible_ = false;
    int margins_[4] = {0, 0, 0, 0};
    std::string url_;
    Lifetime lifetime_;
};

class LocalWebViewFactory : public IWebViewFactory {
  public:
    std::shared_ptr<IWebView> Create(const std::string& objectName) override;
    // Views created so far (weak: a destroyed view is gone).
    const std::vector<std::weak_ptr<LocalWebView>>& Created() const { return created_; }

  private:
    std::vector<std::weak_ptr<LocalWebView>> created_;
};

class LocalUrlOpener : public IUrlOpener {
  public:
    void OpenURL(const std::string& url) override;
    const std::vector<std::string>& Opened() const { return opened_; }

  private:
    std::vector<std::string> opened_;
};

}  // namespace services
