/*
 * Runs HTTP POST transfers on one background thread and hands the caller an exchange to poll.
 * Start queues the exchange under a mutex and wakes the worker, which wraps it in a Transfer, adds
 * its easy handle to the curl multi handle and stores the reply in the exchange once curl reports
 * the end. Whichever comes first, reply, time-out or cancel, decides the response. A time-out or
 * cancel also marks the exchange abandoned, and the worker then drops the transfer. On shutdown
 * the thread is joined before the multi handle is freed.
 */
#include "engine/http/CurlHttpClient.h"

#include <curl/curl.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace engine::http {
namespace {

// curl_multi_wakeup is the one call that may come from another thread; the waker outlives the
// worker so that an exchange held by a late task can still ask for a wake-up safely.
class Waker {
public:
  explicit Waker(CURLM* multi) : m_Multi(multi) {}
  void Wake() {
    std::lock_guard lock(m_Mutex);
    if (m_Multi) curl_multi_wakeup(m_Multi);
  }
  // Shares the mutex with Wake, so it waits for a wake-up in progress; once it returns, Wake does
  // nothing and the multi handle can be freed.
  void Detach() {
    std::lock_guard lock(m_Mutex);
    m_Multi = nullptr;
  }

private:
  std::mutex m_Mutex;
  CURLM* m_Multi;
};

class CurlExchange final : public Exchange {
public:
  CurlExchange(Request request, HttpClient::Clock clock, std::weak_ptr<Waker> waker)
      : m_Request(std::move(request)),
        m_Clock(std::move(clock)),
        m_Deadline(m_Clock() + m_Request.timeoutSeconds),
        m_Waker(std::move(waker)) {}

  // The time-out is noticed here, on the polling side: with the clock at 10.0 on creation and a
  // timeout of 5 seconds, the first poll at 15.0 or later ends the exchange.
  bool IsDone() override {
    std::lock_guard lock(m_Mutex);
    if (!m_IsDone && m_Clock() >= m_Deadline)
      EndLocked(Failure::Timeout, curl_easy_strerror(CURLE_OPERATION_TIMEDOUT));
    return m_IsDone;
  }

  // Moves the response out, so it is meant to be called once, after IsDone has returned true.
  Response TakeResponse() override {
    std::lock_guard lock(m_Mutex);
    return std::move(m_Response);
  }

  void Cancel() override {
    std::lock_guard lock(m_Mutex);
    if (!m_IsDone) EndLocked(Failure::Canceled, "canceled");
  }

  // Worker side.
  const Request& GetRequest() const { return m_Request; }
  // The atomic flag lets the worker check this in each round without taking the exchange's mutex.
  bool IsAbandoned() const { return m_IsAbandoned.load(); }
  void Finish(Response response) {
    std::lock_guard lock(m_Mutex);
    if (m_IsDone) return;  // timed out or canceled first; that answer stands
    m_Response = std::move(response);
    m_IsDone = true;
  }

private:
  // Expects m_Mutex to be held. Waking the worker cuts its poll short, so the abandoned transfer
  // is dropped promptly; if the waker is gone, the weak pointer yields null and nothing is woken.
  void EndLocked(Failure failure, std::string error) {
    m_Response = Response{0, {}, failure, std::move(error)};
    m_IsDone = true;
    m_IsAbandoned.store(true);
    if (auto waker = m_Waker.lock()) waker->Wake();
  }

  const Request m_Request;  // the worker reads the body from here while the transfer runs
  const HttpClient::Clock m_Clock;
  // Fixed when the exchange is created, so time spent in the queue counts. It is computed from
  // m_Request and m_Clock and must stay declared after them, because members are initialised in
  // declaration order.
  const double m_Deadline;
  const std::weak_ptr<Waker> m_Waker;
  std::mutex m_Mutex;
  bool m_IsDone = false;
  std::atomic<bool> m_IsAbandoned{false};
  Response m_Response;
};

// Easy handles kept between transfers: making one allocates and sets up several kilobytes of
// state, which is most of what a request to a kept-alive connection costs the worker.
class EasyPool {
public:
  EasyPool() = default;
  EasyPool(const EasyPool&) = delete;
  EasyPool& operator=(const EasyPool&) = delete;
  ~EasyPool() {
    for (CURL* easy : m_Spare) curl_easy_cleanup(easy);
  }

  CURL* Take() {
    if (m_Spare.empty()) {
      CURL* easy = curl_easy_init();
      if (!easy) throw std::bad_alloc();
      return easy;
    }
    CURL* easy = m_Spare.back();
    m_Spare.pop_back();
    return easy;
  }

  // The handle's options are reset; its connection and DNS caches stay with the multi handle.
  void Give(CURL* easy) {
    // With four spares held, a fifth handle is freed, which bounds what a burst leaves behind.
    if (m_Spare.size() >= kMaxSpare) {
      curl_easy_cleanup(easy);
      return;
    }
    curl_easy_reset(easy);
    m_Spare.push_back(easy);
  }

private:
  static constexpr std::size_t kMaxSpare = 4;
  std::vector<CURL*> m_Spare;
};

// Holds what curl points to during one transfer. Curl keeps the addresses of this object, its
// error buffer and its header list, so it is not copyable and sits behind a unique_ptr while the
// vector around it grows. The easy handle must have left the multi handle before destruction,
// since the pool resets or frees it.
struct Transfer {
  Transfer(std::shared_ptr<CurlExchange> exchange, EasyPool& pool)
      : exchange(std::move(exchange)), pool(pool), easy(pool.Take()) {}
  Transfer(const Transfer&) = delete;
  Transfer& operator=(const Transfer&) = delete;
  ~Transfer() {
    curl_slist_free_all(headers);
    pool.Give(easy);
  }

  std::shared_ptr<CurlExchange> exchange;
  EasyPool& pool;
  CURL* easy;
  curl_slist* headers = nullptr;
  std::string reply;
  std::size_t maxReplyBytes = 0;
  bool isTooLarge = false;
  char errorText[CURL_ERROR_SIZE] = {};
};

std::size_t WriteReply(char* data, std::size_t size, std::size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  const std::size_t bytes = size * count;
  // Checked before appending: with a limit of 100 and 90 bytes held, a chunk of 10 fits and one of
  // 11 ends the transfer.
  if (transfer->reply.size() + bytes > transfer->maxReplyBytes) {
    transfer->isTooLarge = true;
    return 0;  // makes curl stop the transfer with a write error
  }
  transfer->reply.append(data, bytes);
  return bytes;
}

void InitCurlOnce() {
  static std::once_flag once;
  // If the initialisation throws, call_once leaves the flag unset and the next client tries again.
  std::call_once(once, [] {
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
      throw std::runtime_error("curl_global_init failed");
  });
}

}  // namespace

class CurlHttpClient::Worker {
public:
  explicit Worker(Options options) : m_Options(std::move(options)) {
    m_Multi = curl_multi_init();
    if (!m_Multi) throw std::runtime_error("curl_multi_init failed");
    m_Waker = std::make_shared<Waker>(m_Multi);
    // Started last, because Run relies on the multi handle.
    m_Thread = std::thread([this] { Run(); });
  }

  ~Worker() {
    {
      std::lock_guard lock(m_Mutex);
      m_IsStopping = true;
    }
    // The worker may be waiting on the condition variable or inside the poll, so both get a
    // signal.
    m_IdleSignal.notify_one();
    m_Waker->Wake();
    m_Thread.join();
    // An exchange that outlives the client may be holding the waker at this moment; detaching
    // before the cleanup keeps its wake-up away from a freed handle.
    m_Waker->Detach();
    curl_multi_cleanup(m_Multi);
  }

  std::shared_ptr<Exchange> Start(Request request) {
    auto exchange = std::make_shared<CurlExchange>(std::move(request), m_Options.clock, m_Waker);
    bool isIdle = false;
    {
      std::lock_guard lock(m_Mutex);
      m_Incoming.push_back(exchange);
      isIdle = m_IsIdle;
    }
    if (isIdle) {
      m_IdleSignal.notify_one();
    } else {
      // This also covers a worker that has not reached its poll yet: curl remembers the wake-up
      // and the next poll returns at once.
      m_Waker->Wake();  // into the multi handle's poll
    }
    return exchange;
  }

private:
  void Run() {
    std::vector<std::unique_ptr<Transfer>> running;
    for (;;) {
      std::vector<std::shared_ptr<CurlExchange>> incoming;
      {
        std::unique_lock lock(m_Mutex);
        if (running.empty()) {
          // Nothing on the wire: the first exchange of a burst wakes the worker through a
          // condition variable, a few microseconds sooner than through the multi handle's poll.
          m_IsIdle = true;
          m_IdleSignal.wait(lock, [this] { return m_IsStopping || !m_Incoming.empty(); });
          m_IsIdle = false;
        }
        if (m_IsStopping) break;
        // Swapped out so that the curl calls below run without the mutex and Start does not wait
        // for network work.
        incoming.swap(m_Incoming);
      }
      for (auto& exchange : incoming) {
        if (exchange->IsAbandoned()) continue;
        running.push_back(Begin(std::move(exchange)));
      }
      int stillRunning = 0;
      curl_multi_perform(m_Multi, &stillRunning);
      CollectFinished(running);
      DropAbandoned(running);
      // Returns on socket activity, on a wake-up or after at most 1000 ms. With nothing running it
      // is skipped, and the next round waits on the condition variable instead.
      if (!running.empty()) curl_multi_poll(m_Multi, nullptr, 0, 1000, nullptr);
    }
    for (auto& transfer : running) {
      curl_multi_remove_handle(m_Multi, transfer->easy);
      transfer->exchange->Finish({0, {}, Failure::Canceled, "HTTP client shut down"});
    }
  }

  std::unique_ptr<Transfer> Begin(std::shared_ptr<CurlExchange> exchange) {
    auto transfer = std::make_unique<Transfer>(std::move(exchange), m_EasyPool);
    transfer->maxReplyBytes = m_Options.maxReplyBytes;
    const Request& request = transfer->exchange->GetRequest();
    CURL* easy = transfer->easy;
    const std::string contentType = "Content-Type: " + request.contentType;
    transfer->headers = curl_slist_append(nullptr, contentType.c_str());
    // Without this curl waits for "100 Continue" before larger bodies.
    transfer->headers = curl_slist_append(transfer->headers, "Expect:");
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    // Curl does not copy the body. It stays valid because the transfer holds the exchange, whose
    // request is const. The explicit size below lets the body contain zero bytes.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data());
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                     static_cast<curl_off_t>(request.body.size()));
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // A redirect therefore arrives as an ordinary reply: status 302 lies outside 200 to 299, and
    // ResponseOf reports it as HttpStatus.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // Keeps libcurl from using signals, which act on the whole process and not just on this
    // thread.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // Backstop on the wall clock; the exchange's own clock usually ends it first.
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeoutSeconds) * 1000L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, WriteReply);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    // Lets CollectFinished get from a finished easy handle back to its Transfer.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
    curl_multi_add_handle(m_Multi, easy);
    return transfer;
  }

  void CollectFinished(std::vector<std::unique_ptr<Transfer>>& running) {
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(m_Multi, &left)) {
      if (message->msg != CURLMSG_DONE) continue;
      Transfer* transfer = nullptr;
      curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
      // The result is read before the handle is removed, because curl's message does not outlive
      // the removal. Finish comes before the callback, so that a loop woken by it finds the
      // exchange done.
      transfer->exchange->Finish(ResponseOf(*transfer, message->data.result));
      if (m_Options.onExchangeEnded) m_Options.onExchangeEnded();
      curl_multi_remove_handle(m_Multi, transfer->easy);
      std::erase_if(running, [&](const auto& t) { return t.get() == transfer; });
    }
  }

  // Stops transfers whose exchange timed out or was canceled while they were still running. No
  // response is stored, since the exchange already has its answer.
  void DropAbandoned(std::vector<std::unique_ptr<Transfer>>& running) {
    std::erase_if(running, [&](const std::unique_ptr<Transfer>& transfer) {
      if (!transfer->exchange->IsAbandoned()) return false;
      curl_multi_remove_handle(m_Multi, transfer->easy);
      return true;
    });
  }

  static Response ResponseOf(Transfer& transfer, CURLcode result) {
    Response response;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &response.status);
    // Moved for failures as well, so a caller can read the body that came with a 404 or the part
    // received before a break.
    response.body = std::move(transfer.reply);
    // Tested first, because curl reports the stopped transfer only as a write error, and the
    // generic branch would hide the size limit behind that text.
    if (transfer.isTooLarge) {
      response.failure = Failure::Transport;
      response.error =
          "reply body larger than " + std::to_string(transfer.maxReplyBytes) + " bytes";
    } else if (result == CURLE_OPERATION_TIMEDOUT) {
      response.failure = Failure::Timeout;
      response.error = curl_easy_strerror(result);
    } else if (result != CURLE_OK) {
      response.failure = Failure::Transport;
      response.error = curl_easy_strerror(result);
      if (transfer.errorText[0] != '\0') response.error += std::string(": ") + transfer.errorText;
    } else if (response.status < 200 || response.status >= 300) {
      response.failure = Failure::HttpStatus;
      response.error = "HTTP error " + std::to_string(response.status);
    }
    return response;
  }

  const Options m_Options;
  CURLM* m_Multi = nullptr;
  EasyPool m_EasyPool;  // used by the worker thread only
  std::shared_ptr<Waker> m_Waker;
  std::mutex m_Mutex;
  std::condition_variable m_IdleSignal;
  bool m_IsIdle = false;  // the worker waits on m_IdleSignal, not in the multi handle's poll
  bool m_IsStopping = false;
  std::vector<std::shared_ptr<CurlExchange>> m_Incoming;
  std::thread m_Thread;
};

CurlHttpClient::CurlHttpClient() : CurlHttpClient(Options{}) {}

CurlHttpClient::CurlHttpClient(Options options) {
  // Has to come before the worker, whose constructor calls curl_multi_init.
  InitCurlOnce();
  m_Worker = std::make_unique<Worker>(std::move(options));
}

// Defined here, where Worker is complete, because unique_ptr needs the full type to delete it.
CurlHttpClient::~CurlHttpClient() = default;

std::shared_ptr<Exchange> CurlHttpClient::Start(Request request) {
  return m_Worker->Start(std::move(request));
}

}  // namespace engine::http
