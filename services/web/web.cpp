/*
 * Stands in for a web view and a link opener without rendering or fetching a page. A load plays
 * back the callbacks a page would cause, through delayed calls, and a script gets an answer if it
 * asks for the user agent. Callbacks come from `Init` and are looked up when a step runs, so an
 * unset one is skipped. Opened links are recorded in a list.
 */
#include "services/web/web.h"

#include "engine/io/files.h"
#include "services/core/delayed_calls.h"
#include "services/helpdesk/help_desk.h"

namespace services {

std::shared_ptr<IWebViewFactory> IWebViewFactory::CreateLocal() { return std::make_shared<LocalWebViewFactory>(); }
std::shared_ptr<IUrlOpener> IUrlOpener::CreateLocal() { return std::make_shared<LocalUrlOpener>(); }

std::shared_ptr<IWebView> LocalWebViewFactory::Create(const std::string& objectName) {
    auto view = std::make_shared<LocalWebView>(objectName);
    created_.push_back(view);
    return view;
}

void LocalWebView::Init(WebViewCallbacks callbacks, bool enableZoom) {
    callbacks_ = std::move(callbacks);
    zoom_ = enableZoom;
}

void LocalWebView::SetMargins(int left, int top, int right, int bottom) {
    margins_[0] = left;
    margins_[1] = top;
    margins_[2] = right;
    margins_[3] = bottom;
}

void LocalWebView::LoadURL(const std::string& url) {
    url_ = url;
    // Each load carries its own copy of the address, so a later `LoadURL` changes `url_` but not
    // what this one reports.
    DelayedCalls::After(0, Guard(lifetime_, [this, url] {
                            if (callbacks_.onStarted) callbacks_.onStarted(url);
                            bool web = url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
                            bool file = url.rfind("file://", 0) == 0;
                            // Other schemes end here: they get `onStarted`, but neither `onLoaded`
                            // nor `onError`.
                            if (!web && !file) return;
                            DelayedCalls::After(0.2, Guard(lifetime_, [this, url, file] {
                                                    if (file) {
                                                        std::string path;
                                                        for (size_t i = 7; i < url.size(); ++i) {
                                                            if (url.compare(i, 3, "%20") == 0) {
                                                                path += ' ';
                                                                // With the loop's own step this passes the three
                                                                // characters of "%20".
                                                                i += 2;
                                                            } else {
                                                                path += url[i];
                                                            }
                                                        }
                                                        if (!engine::Files::IsFile(path)) {
                                                            if (callbacks_.onError)
                                                                callbacks_.onError("file not found: " + path);
                                                            // A missing file ends in `onError` alone, without
                                                            // `onLoaded`.
                                                            return;
                                                        }
                                                    }
                                                    if (callbacks_.onLoaded) callbacks_.onLoaded(url);
                                                }));
                        }));
}

void LocalWebView::EvaluateJS(const std::string& script) {
    // Other scripts are dropped without a message.
    if (script.find("navigator.userAgent") == std::string::npos) return;
    DelayedCalls::After(0, Guard(lifetime_, [this] {
                            if (callbacks_.onMessage) callbacks_.onMessage(std::string("ua=") + kUserAgent);
                        }));
}

void LocalUrlOpener::OpenURL(const std::string& url) {
    // An empty address is neither recorded nor makes the app leave.
    if (url.empty()) return;
    opened_.push_back(url);
    LeaveAppForOneFrame();
}

}  // namespace services
