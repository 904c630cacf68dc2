<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW">
<context>
    <name>BrowseLayout</name>
    <message>
        <source>Total %1 Pictures.</source>
        <translation>共 %1 張圖片。</translation>
    </message>
</context>
<context>
    <name>CommandLineRun</name>
    <message>
        <source>page %1.%2 %3</source>
        <translation>頁面 %1.%2 %3</translation>
    </message>
    <message>
        <source>saved %1</source>
        <translation>已儲存 %1</translation>
    </message>
    <message>
        <source>failed %1: %2</source>
        <translation>失敗 %1：%2</translation>
    </message>
    <message>
        <source>skipped %1: %2</source>
        <translation>已略過 %1：%2</translation>
    </message>
    <message>
        <source>usage: downloader [--quick-start URL | --resume NAME]</source>
        <translation>用法：downloader [--quick-start 網址 | --resume 名稱]</translation>
    </message>
    <message>
        <source>No task is called %1.</source>
        <translation>沒有名為 %1 的任務。</translation>
    </message>
    <message>
        <source>Grabber task is cancelled!</source>
        <translation>抓圖任務已取消！</translation>
    </message>
</context>
<context>
    <name>CrawlController</name>
    <message>
        <source>Please stop current task before start a new task.</source>
        <translation>請先停止目前的任務，再開始新任務。</translation>
    </message>
</context>
<context>
    <name>CrawlDriver</name>
    <message>
        <source>Grabber task is cancelled!</source>
        <translation>抓圖任務已取消！</translation>
    </message>
    <message>
        <source>The start page %1 could not be loaded: %2</source>
        <translation>無法載入起始頁面 %1：%2</translation>
    </message>
    <message>
        <source>.</source>
        <comment>the full stop ending a sentence</comment>
        <translation>。</translation>
    </message>
    <message>
        <source>Unable to create %1</source>
        <translation>無法建立 %1</translation>
    </message>
    <message>
        <source>Searching web page %1</source>
        <translation>正在搜尋網頁 %1</translation>
    </message>
    <message>
        <source>Searching for re-direct URL</source>
        <translation>正在尋找重新導向的網址</translation>
    </message>
    <message>
        <source>Please complete your logon. Grabber task will continue after one minute.</source>
        <translation>請完成登入。抓圖任務將在一分鐘後繼續。</translation>
    </message>
    <message>
        <source>Please wait one minute for completing logon....</source>
        <translation>請等候一分鐘以完成登入....</translation>
    </message>
</context>
<context>
    <name>CrawlProgress</name>
    <message>
        <source>%1 bytes</source>
        <translation>%1 位元組</translation>
    </message>
    <message>
        <source>%1 KB</source>
        <translation>%1 KB</translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation>%1 MB</translation>
    </message>
    <message>
        <source>%1 GB</source>
        <translation>%1 GB</translation>
    </message>
    <message>
        <source>Pages %1 of %2 | Pictures: %3 queued, %4 downloading, %5 saved, %6 failed | %7/s</source>
        <translation>頁面 %1/%2 | 圖片：%3 張排隊中，%4 張下載中，%5 張已儲存，%6 張失敗 | %7/秒</translation>
    </message>
    <message>
        <source>%1 %2 walked, %3 %4 saved, %5 failed, %6 in %7 s.</source>
        <translation>已瀏覽 %1 %2，已儲存 %3 %4，%5 張失敗，共 %6，耗時 %7 秒。</translation>
    </message>
    <message>
        <source>page</source>
        <translation>個頁面</translation>
    </message>
    <message>
        <source>pages</source>
        <translation>個頁面</translation>
    </message>
    <message>
        <source>picture</source>
        <translation>張圖片</translation>
    </message>
    <message>
        <source>pictures</source>
        <translation>張圖片</translation>
    </message>
</context>
<context>
    <name>CrawlView</name>
    <message>
        <source>Skipped %1: %2</source>
        <translation>已略過 %1：%2</translation>
    </message>
</context>
<context>
    <name>DeleteTaskDialog</name>
    <message>
        <source>Confirm Delete </source>
        <translation>確認刪除</translation>
    </message>
    <message>
        <source>Delete pictures downloaded </source>
        <translation>刪除已下載的圖片</translation>
    </message>
    <message>
        <source>Delete task settings and searching results</source>
        <translation>刪除任務設定與搜尋結果</translation>
    </message>
    <message>
        <source>Are you sure you want to:</source>
        <translation>確定要執行下列動作嗎：</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>DownloadScheduler</name>
    <message>
        <source>Grabber task is completed!</source>
        <translation>抓圖任務已完成！</translation>
    </message>
</context>
<context>
    <name>DownloadSettingsDialog</name>
    <message>
        <source>Download Settings</source>
        <translation>下載設定</translation>
    </message>
    <message>
        <source>&lt;b&gt;Download Settings&lt;/b&gt;&lt;br&gt;Input the download parameter then press &quot;OK&quot; button to save.</source>
        <translation>&lt;b&gt;下載設定&lt;/b&gt;&lt;br&gt;輸入下載參數，然後按「確定」按鈕儲存。</translation>
    </message>
    <message>
        <source>Select Folder</source>
        <translation>選擇資料夾</translation>
    </message>
    <message>
        <source>How many pages of a level load at the same time</source>
        <translation>同一層的網頁同時載入幾個</translation>
    </message>
    <message>
        <source>Load pages in the browser</source>
        <translation>在瀏覽器中載入網頁</translation>
    </message>
    <message>
        <source>Every page goes through the embedded browser, one at a time, as for a manual logon</source>
        <translation>每個網頁都逐一透過內嵌瀏覽器載入，如同手動登入時一樣</translation>
    </message>
    <message>
        <source>Download Folder:</source>
        <translation>下載資料夾：</translation>
    </message>
    <message>
        <source>Download Threads Number:</source>
        <translation>下載執行緒數：</translation>
    </message>
    <message>
        <source>Pages Loaded at Once:</source>
        <translation>同時載入的網頁數：</translation>
    </message>
    <message>
        <source>Download Proxy</source>
        <translation>下載代理伺服器</translation>
    </message>
    <message>
        <source>Proxy Server:</source>
        <translation>代理伺服器：</translation>
    </message>
    <message>
        <source>Proxy Port:</source>
        <translation>代理伺服器連接埠：</translation>
    </message>
    <message>
        <source>Authentication </source>
        <translation>身分驗證</translation>
    </message>
    <message>
        <source>Username:</source>
        <translation>使用者名稱：</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>密碼：</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Please select download directory:</source>
        <translation>請選擇下載資料夾：</translation>
    </message>
    <message>
        <source>The password could not be saved in the key ring. %1
It will be used until the program closes and must be typed again at the next start.</source>
        <translation>無法將密碼儲存到金鑰圈中。%1
在程式關閉之前仍會使用此密碼，下次啟動時必須重新輸入。</translation>
    </message>
</context>
<context>
    <name>DownloadWorkers</name>
    <message>
        <source>The download failed.</source>
        <translation>下載失敗。</translation>
    </message>
</context>
<context>
    <name>DownloaderWindow</name>
    <message>
        <source>Morvane - Pictures Downloader</source>
        <translation>Morvane - 圖片下載器</translation>
    </message>
    <message>
        <source>Grabber Task</source>
        <translation>抓圖任務</translation>
    </message>
    <message>
        <source>Please wait for completing current task.</source>
        <translation>請等候目前的任務完成。</translation>
    </message>
    <message>
        <source>&amp;Restore</source>
        <translation>還原(&amp;R)</translation>
    </message>
    <message>
        <source>&amp;Exit</source>
        <translation>結束(&amp;E)</translation>
    </message>
    <message>
        <source>%1 pictures are listed.</source>
        <translation>已列出 %1 張圖片。</translation>
    </message>
    <message>
        <source>Total %1 pictures.</source>
        <translation>共 %1 張圖片。</translation>
    </message>
    <message>
        <source>No picture is selected!</source>
        <translation>未選取任何圖片！</translation>
    </message>
    <message>
        <source>Error to browse pictures.</source>
        <translation>瀏覽圖片時發生錯誤。</translation>
    </message>
    <message>
        <source>&amp;Download Settings</source>
        <translation>下載設定(&amp;D)</translation>
    </message>
    <message>
        <source>&amp;Browse ...</source>
        <translation>瀏覽(&amp;B)...</translation>
    </message>
    <message>
        <source>&amp;Minimize to System Tray</source>
        <translation>最小化至系統匣(&amp;M)</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>結束(&amp;X)</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>檔案(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>新增(&amp;N)</translation>
    </message>
    <message>
        <source>&amp;Stop</source>
        <translation>停止(&amp;S)</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>刪除(&amp;D)</translation>
    </message>
    <message>
        <source>&amp;Resume</source>
        <translation>繼續(&amp;R)</translation>
    </message>
    <message>
        <source>R&amp;estart </source>
        <translation>重新開始(&amp;E)</translation>
    </message>
    <message>
        <source>Se&amp;ttings</source>
        <translation>設定(&amp;T)</translation>
    </message>
    <message>
        <source>&amp;Open destination folder</source>
        <translation>開啟目的地資料夾(&amp;O)</translation>
    </message>
    <message>
        <source>T&amp;ask</source>
        <translation>任務(&amp;A)</translation>
    </message>
    <message>
        <source>Task</source>
        <translation>任務</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>資料夾</translation>
    </message>
    <message>
        <source>&amp;Preview Pane</source>
        <translation>預覽窗格(&amp;P)</translation>
    </message>
    <message>
        <source>&amp;Grid Pane</source>
        <translation>表格窗格(&amp;G)</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>檢視(&amp;V)</translation>
    </message>
    <message>
        <source>&amp;Browser Pane</source>
        <translation>瀏覽窗格(&amp;B)</translation>
    </message>
    <message>
        <source>&amp;Create Thumbnails</source>
        <translation>建立縮圖(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Thumbnails</source>
        <translation>縮圖(&amp;T)</translation>
    </message>
    <message>
        <source>&amp;Copy URL to clipboard</source>
        <translation>複製網址到剪貼簿(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Export lists</source>
        <translation>匯出清單(&amp;E)</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>選單</translation>
    </message>
    <message>
        <source>Tasks</source>
        <translation>任務</translation>
    </message>
    <message>
        <source>Previous Task</source>
        <translation>上一個任務</translation>
    </message>
    <message>
        <source>Next Task</source>
        <translation>下一個任務</translation>
    </message>
    <message>
        <source>New Task</source>
        <translation>新增任務</translation>
    </message>
    <message>
        <source>Stop Task</source>
        <translation>停止任務</translation>
    </message>
    <message>
        <source>Browse ...</source>
        <translation>瀏覽...</translation>
    </message>
    <message>
        <source>Quick Start</source>
        <translation>快速開始</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名稱</translation>
    </message>
    <message>
        <source>Link</source>
        <translation>連結</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>寬度</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>高度</translation>
    </message>
</context>
<context>
    <name>Gallery</name>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>「%1」不是有效的整數值</translation>
    </message>
    <message>
        <source>Unable to write %1: there is no thumbnail</source>
        <translation>無法寫入 %1：沒有縮圖</translation>
    </message>
    <message>
        <source>Unable to write %1: %2</source>
        <translation>無法寫入 %1：%2</translation>
    </message>
    <message>
        <source>Unable to write %1</source>
        <translation>無法寫入 %1</translation>
    </message>
</context>
<context>
    <name>GalleryCommand</name>
    <message>
        <source>usage: downloader --gallery PICTURES OUT</source>
        <translation>用法：downloader --gallery 圖片 輸出</translation>
    </message>
    <message>
        <source>%1 is not a folder.</source>
        <translation>%1 不是資料夾。</translation>
    </message>
    <message>
        <source>The templet file is not exists, please re-install!</source>
        <translation>範本檔案不存在，請重新安裝！</translation>
    </message>
    <message>
        <source>Unable to create the folder %1</source>
        <translation>無法建立資料夾 %1</translation>
    </message>
</context>
<context>
    <name>GalleryExport</name>
    <message>
        <source>Please select the directory to create thumbnails:</source>
        <translation>請選擇要建立縮圖的資料夾：</translation>
    </message>
    <message>
        <source>The templet file is not exists, please re-install!</source>
        <translation>範本檔案不存在，請重新安裝！</translation>
    </message>
</context>
<context>
    <name>GrabberTask</name>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>「%1」不是有效的整數值</translation>
    </message>
    <message>
        <source>%1 could not be read, so it is not overwritten.</source>
        <translation>無法讀取 %1，因此不會覆寫。</translation>
    </message>
    <message>
        <source>No free folder name for &quot;%1&quot; in %2</source>
        <translation>在 %2 中找不到可供「%1」使用的資料夾名稱</translation>
    </message>
</context>
<context>
    <name>HostGate</name>
    <message>
        <source>Server %1 asked to wait: paused for %2 seconds</source>
        <translation>伺服器 %1 要求等候：已暫停 %2 秒</translation>
    </message>
</context>
<context>
    <name>HttpClient</name>
    <message>
        <source>The picture took longer than %1 seconds.</source>
        <translation>圖片下載時間超過 %1 秒。</translation>
    </message>
    <message>
        <source>The picture came too slowly: less than %1 bytes a second on average after %2 seconds.</source>
        <translation>圖片下載過慢：%2 秒後平均速度仍低於每秒 %1 位元組。</translation>
    </message>
    <message>
        <source>The picture is larger than the size limit.</source>
        <translation>圖片超過大小上限。</translation>
    </message>
    <message>
        <source>The picture could not be written to disk.</source>
        <translation>無法將圖片寫入磁碟。</translation>
    </message>
    <message>
        <source>The server answered HTTP %1.</source>
        <translation>伺服器回應 HTTP %1。</translation>
    </message>
    <message>
        <source>The server sent no picture (an empty answer).</source>
        <translation>伺服器沒有傳送圖片（回應為空白）。</translation>
    </message>
    <message>
        <source>The server sent no picture: the answer is not in a picture format the programs read.</source>
        <translation>伺服器沒有傳送圖片：回應內容不是本程式能讀取的圖片格式。</translation>
    </message>
    <message>
        <source>Unable to create %1.</source>
        <translation>無法建立 %1。</translation>
    </message>
    <message>
        <source>The path %1 lies outside the pictures folder.</source>
        <translation>路徑 %1 位於圖片資料夾之外。</translation>
    </message>
    <message>
        <source>Only http and https addresses are fetched.</source>
        <translation>僅下載 http 與 https 網址。</translation>
    </message>
    <message>
        <source>Only http and https addresses are loaded.</source>
        <translation>僅載入 http 與 https 網址。</translation>
    </message>
    <message>
        <source>The page could not be requested.</source>
        <translation>無法要求此網頁。</translation>
    </message>
    <message>
        <source>The page redirects too often.</source>
        <translation>此網頁重新導向的次數過多。</translation>
    </message>
    <message>
        <source>The page redirects to an address not loaded.</source>
        <translation>此網頁重新導向至不予載入的網址。</translation>
    </message>
</context>
<context>
    <name>IniDocument</name>
    <message>
        <source>Unable to write to %1</source>
        <translation>無法寫入 %1</translation>
    </message>
    <message>
        <source>Unable to read %1</source>
        <translation>無法讀取 %1</translation>
    </message>
</context>
<context>
    <name>IniFile</name>
    <message>
        <source>Unable to write to %1</source>
        <translation>無法寫入 %1</translation>
    </message>
</context>
<context>
    <name>NewTaskWizard</name>
    <message>
        <source>Input the parameter then press &quot;Next&quot; button to continue</source>
        <translation>輸入參數，然後按「下一步」按鈕繼續</translation>
    </message>
    <message>
        <source>New Task Wizard</source>
        <translation>新增任務精靈</translation>
    </message>
    <message>
        <source>&lt; &amp;Back</source>
        <translation>&lt; 上一步(&amp;B)</translation>
    </message>
    <message>
        <source>&amp;Next &gt;</source>
        <translation>下一步(&amp;N) &gt;</translation>
    </message>
    <message>
        <source>&amp;Start</source>
        <translation>開始(&amp;S)</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Input the parameters then press &quot;Next&quot; button to continue</source>
        <translation>輸入參數，然後按「下一步」按鈕繼續</translation>
    </message>
    <message>
        <source>Input the parameter then press &quot;Start&quot; button to begin</source>
        <translation>輸入參數，然後按「開始」按鈕開始</translation>
    </message>
</context>
<context>
    <name>OnDemandBrowser</name>
    <message>
        <source>Only the embedded browser shows this page, and its sandbox cannot run as root. Run the downloader as an ordinary user, or set QTWEBENGINE_CHROMIUM_FLAGS=--no-sandbox to let the browser run without its sandbox.</source>
        <translation>只有內嵌瀏覽器能顯示此網頁，而它的沙箱無法以 root 身分執行。請以一般使用者身分執行下載器，或設定 QTWEBENGINE_CHROMIUM_FLAGS=--no-sandbox，讓瀏覽器不使用沙箱執行。</translation>
    </message>
    <message>
        <source>The embedded browser is not available.</source>
        <translation>內嵌瀏覽器無法使用。</translation>
    </message>
    <message>
        <source>The embedded browser runs without its sandbox, as QTWEBENGINE_CHROMIUM_FLAGS or QTWEBENGINE_DISABLE_SANDBOX asks.</source>
        <translation>內嵌瀏覽器依 QTWEBENGINE_CHROMIUM_FLAGS 或 QTWEBENGINE_DISABLE_SANDBOX 的要求，在不使用沙箱的情況下執行。</translation>
    </message>
</context>
<context>
    <name>PasswordVault</name>
    <message>
        <source>No key ring is available in this desktop session.</source>
        <translation>目前的桌面工作階段中沒有可用的金鑰圈。</translation>
    </message>
    <message>
        <source>The key ring refused access.</source>
        <translation>金鑰圈拒絕存取。</translation>
    </message>
    <message>
        <source>The key ring reported an error: %1</source>
        <translation>金鑰圈回報錯誤：%1</translation>
    </message>
</context>
<context>
    <name>PictureError</name>
    <message>
        <source>the picture is empty</source>
        <translation>圖片是空的</translation>
    </message>
    <message>
        <source>the picture is too large for a BMP file</source>
        <translation>圖片太大，無法儲存為 BMP 檔案</translation>
    </message>
    <message>
        <source>not a valid HEIC file (%1)</source>
        <translation>不是有效的 HEIC 檔案（%1）</translation>
    </message>
    <message>
        <source>the picture is assembled too deeply (more than %1 levels)</source>
        <translation>圖片的組合層次太深（超過 %1 層）</translation>
    </message>
    <message>
        <source>not a valid HEIC file (a part of the picture is missing)</source>
        <translation>不是有效的 HEIC 檔案（圖片缺少一部分）</translation>
    </message>
    <message>
        <source>the picture decodes the same parts over and over (%1 pixels from %2 pixels of coded parts)</source>
        <translation>圖片反覆解碼相同的部分（由 %2 像素的編碼部分得到 %1 像素）</translation>
    </message>
    <message>
        <source>the picture is made of too many parts (more than %1)</source>
        <translation>圖片由太多部分組成（超過 %1 個）</translation>
    </message>
    <message>
        <source>the picture&apos;s parts are too large together (more than %1 pixels to decode)</source>
        <translation>圖片各部分合計太大（需要解碼超過 %1 像素）</translation>
    </message>
    <message>
        <source>there is not enough memory for the picture</source>
        <translation>記憶體不足，無法處理圖片</translation>
    </message>
    <message>
        <source>the picture has no pixels (%1x%2)</source>
        <translation>圖片沒有像素（%1x%2）</translation>
    </message>
    <message>
        <source>the picture is too large (%1x%2 pixels, at most %3)</source>
        <translation>圖片太大（%1x%2 像素，最多 %3）</translation>
    </message>
    <message>
        <source>the file is empty</source>
        <translation>檔案是空的</translation>
    </message>
    <message>
        <source>the file is too large (%1 bytes)</source>
        <translation>檔案太大（%1 位元組）</translation>
    </message>
    <message>
        <source>the file is too large</source>
        <translation>檔案太大</translation>
    </message>
    <message>
        <source>the data is not a picture of a known kind</source>
        <translation>資料不是已知類型的圖片</translation>
    </message>
    <message>
        <source>Cannot load picture &quot;%1&quot;: %2</source>
        <translation>無法載入圖片「%1」：%2</translation>
    </message>
    <message>
        <source>Unable to write %1: %2</source>
        <translation>無法寫入 %1：%2</translation>
    </message>
</context>
<context>
    <name>PictureViewer</name>
    <message>
        <source>Morvane - Pictures Downloader</source>
        <translation>Morvane - 圖片下載器</translation>
    </message>
    <message>
        <source>Viewer</source>
        <translation>檢視器</translation>
    </message>
    <message>
        <source>Download ...</source>
        <translation>下載器...</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>上一張</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>下一張</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>放大</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>縮小</translation>
    </message>
    <message>
        <source>Fit Image</source>
        <translation>符合視窗大小</translation>
    </message>
    <message>
        <source>Full Screen</source>
        <translation>全螢幕</translation>
    </message>
    <message>
        <source>&amp;Download ...</source>
        <translation>下載器(&amp;D)...</translation>
    </message>
    <message>
        <source>&amp;Exit</source>
        <translation>結束(&amp;E)</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>檔案(&amp;F)</translation>
    </message>
    <message>
        <source>Zoom &amp;In</source>
        <translation>放大(&amp;I)</translation>
    </message>
    <message>
        <source>Zoom &amp;Out</source>
        <translation>縮小(&amp;O)</translation>
    </message>
    <message>
        <source>Fit to window</source>
        <translation>符合視窗大小</translation>
    </message>
    <message>
        <source>&amp;Full Screen</source>
        <translation>全螢幕(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;Zoom</source>
        <translation>縮放(&amp;Z)</translation>
    </message>
    <message>
        <source>&amp;Previous</source>
        <translation>上一張(&amp;P)</translation>
    </message>
    <message>
        <source>&amp;Next</source>
        <translation>下一張(&amp;N)</translation>
    </message>
    <message>
        <source>&amp;First</source>
        <translation>第一張(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;Last</source>
        <translation>最後一張(&amp;L)</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>檢視(&amp;V)</translation>
    </message>
    <message>
        <source>First</source>
        <translation>第一張</translation>
    </message>
    <message>
        <source>Last</source>
        <translation>最後一張</translation>
    </message>
    <message>
        <source>Press SPACE to view next picture in sequence.</source>
        <translation>按空白鍵依序檢視下一張圖片。</translation>
    </message>
    <message>
        <source>Error in reading %1!
</source>
        <translation>讀取 %1 時發生錯誤！
</translation>
    </message>
</context>
<context>
    <name>SingleInstance</name>
    <message>
        <source>the running copy gave an answer not understood</source>
        <translation>正在執行的程式給出了無法理解的回應</translation>
    </message>
    <message>
        <source>not a command</source>
        <translation>不是指令</translation>
    </message>
    <message>
        <source>no commands are taken</source>
        <translation>不接受指令</translation>
    </message>
    <message>
        <source>the running copy did not take the command</source>
        <translation>正在執行的程式沒有接受該指令</translation>
    </message>
    <message>
        <source>the running copy did not answer</source>
        <translation>正在執行的程式沒有回應</translation>
    </message>
</context>
<context>
    <name>TaskCommands</name>
    <message>
        <source>The task &quot;%1&quot; names &quot;%2&quot;, which is not a folder of its own inside %3. Nothing was deleted.</source>
        <translation>任務「%1」指定的「%2」不是 %3 中專屬於它的資料夾。未刪除任何內容。</translation>
    </message>
    <message>
        <source>the download folder %1</source>
        <translation>下載資料夾 %1</translation>
    </message>
    <message>
        <source>the task folder %1</source>
        <translation>任務資料夾 %1</translation>
    </message>
</context>
<context>
    <name>TaskController</name>
    <message>
        <source>Please stop current task before deleting it.</source>
        <translation>請先停止目前的任務，再將它刪除。</translation>
    </message>
    <message>
        <source>This will delete the pictures downloaded. Are you sure to continue?</source>
        <translation>這將刪除已下載的圖片。確定要繼續嗎？</translation>
    </message>
</context>
<context>
    <name>TaskForm</name>
    <message>
        <source>Starting address can&apos;t be blank!</source>
        <translation>起始網址不可空白！</translation>
    </message>
    <message>
        <source>Task name can&apos;t be blank!</source>
        <translation>任務名稱不可空白！</translation>
    </message>
</context>
<context>
    <name>TaskPages</name>
    <message>
        <source>The advanced customization options lets you can do more things. For example: You can search and download pictures about dogs via search engine.</source>
        <translation>進階自訂選項能讓您做更多事。例如：您可以透過搜尋引擎搜尋並下載與狗有關的圖片。</translation>
    </message>
    <message>
        <source>Note: Morvane - Pictures Downloader estimates the size of picture before downloading, so there maybe has offset.</source>
        <translation>注意：Morvane - 圖片下載器會在下載前估算圖片大小，因此可能會有誤差。</translation>
    </message>
    <message>
        <source>The advanced customization options lets you can do more things. For example: You can download hundreds of thousands pictures about dogs on the internet.</source>
        <translation>進階自訂選項能讓您做更多事。例如：您可以從網路上下載數十萬張與狗有關的圖片。</translation>
    </message>
    <message>
        <source>Note: Tessaly estimates the size of picture before downloading, so there maybe has offset.</source>
        <translation>注意：Tessaly 會在下載前估算圖片大小，因此可能會有誤差。</translation>
    </message>
    <message>
        <source>Normal Task</source>
        <translation>一般任務</translation>
    </message>
    <message>
        <source>Advanced Task</source>
        <translation>進階任務</translation>
    </message>
    <message>
        <source>Quick Task</source>
        <translation>快速任務</translation>
    </message>
    <message>
        <source>Download the pictures within one site or some related sites</source>
        <translation>下載單一網站或幾個相關網站中的圖片</translation>
    </message>
    <message>
        <source>Input the start URL, and quick start the grabber task by using the default grabber settings.</source>
        <translation>輸入起始網址，以預設的抓圖設定快速開始抓圖任務。</translation>
    </message>
    <message>
        <source>Task name:</source>
        <translation>任務名稱：</translation>
    </message>
    <message>
        <source>Starting  address:</source>
        <translation>起始網址：</translation>
    </message>
    <message>
        <source>String must be included in searching URL:</source>
        <translation>搜尋的網址中必須包含的字串：</translation>
    </message>
    <message>
        <source>String must be included in downloading URL:</source>
        <translation>下載的網址中必須包含的字串：</translation>
    </message>
    <message>
        <source>Grab Picture URL from links</source>
        <translation>從連結中擷取圖片網址</translation>
    </message>
    <message>
        <source>Get Picture URL from links from sub-string</source>
        <translation>從連結中擷取圖片網址，起始子字串</translation>
    </message>
    <message>
        <source>to </source>
        <translation>到</translation>
    </message>
    <message>
        <source>Manual login required</source>
        <translation>需要手動登入</translation>
    </message>
    <message>
        <source>Followed Links:</source>
        <translation>追蹤的連結：</translation>
    </message>
    <message>
        <source>The starting page and</source>
        <translation>起始頁面及其後</translation>
    </message>
    <message>
        <source>level(s).</source>
        <translation>層。</translation>
    </message>
    <message>
        <source>AnyWhere</source>
        <translation>任何位置</translation>
    </message>
    <message>
        <source>Within current site</source>
        <translation>僅限目前的網站</translation>
    </message>
    <message>
        <source>Directory and sub-directories</source>
        <translation>目前的目錄及其子目錄</translation>
    </message>
    <message>
        <source>Within current directory</source>
        <translation>僅限目前的目錄</translation>
    </message>
    <message>
        <source>Page Location:</source>
        <translation>網頁位置：</translation>
    </message>
    <message>
        <source>Interval:</source>
        <translation>間隔：</translation>
    </message>
    <message>
        <source>Skip the web page if idle for</source>
        <translation>網頁無回應超過</translation>
    </message>
    <message>
        <source>seconds.</source>
        <translation>秒即略過。</translation>
    </message>
    <message>
        <source>Size larger than </source>
        <translation>大小大於</translation>
    </message>
    <message>
        <source>Size smaller than </source>
        <translation>大小小於</translation>
    </message>
    <message>
        <source>Width larger than </source>
        <translation>寬度大於</translation>
    </message>
    <message>
        <source>Height larger than </source>
        <translation>高度大於</translation>
    </message>
    <message>
        <source>Only download the picture ....</source>
        <translation>僅下載符合下列條件的圖片....</translation>
    </message>
    <message>
        <source>Pixers (estimate)</source>
        <translation>像素（估計值）</translation>
    </message>
    <message>
        <source>kb</source>
        <translation>千位元組</translation>
    </message>
</context>
<context>
    <name>TaskSettingsDialog</name>
    <message>
        <source>Task Settings</source>
        <translation>任務設定</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>類型</translation>
    </message>
    <message>
        <source>General</source>
        <translation>一般</translation>
    </message>
    <message>
        <source>Following Links</source>
        <translation>追蹤連結</translation>
    </message>
    <message>
        <source>Size Filter</source>
        <translation>大小篩選</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>TaskStorage</name>
    <message>
        <source>Unable to create the folder %1</source>
        <translation>無法建立資料夾 %1</translation>
    </message>
    <message>
        <source>Cannot write file &quot;%1&quot;.</source>
        <translation>無法寫入檔案「%1」。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a usable task storage folder name.</source>
        <translation>「%1」不是可用的任務儲存資料夾名稱。</translation>
    </message>
</context>
<context>
    <name>TextFile</name>
    <message>
        <source>the file does not exist</source>
        <translation>檔案不存在</translation>
    </message>
    <message>
        <source>it is a folder</source>
        <translation>這是一個資料夾</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>這不是一般檔案</translation>
    </message>
    <message>
        <source>Cannot open file &quot;%1&quot;. %2</source>
        <translation>無法開啟檔案「%1」。%2</translation>
    </message>
    <message>
        <source>File &quot;%1&quot; is too large.</source>
        <translation>檔案「%1」太大。</translation>
    </message>
    <message>
        <source>Cannot write file &quot;%1&quot;. %2</source>
        <translation>無法寫入檔案「%1」。%2</translation>
    </message>
    <message>
        <source>Cannot write file &quot;%1&quot;.</source>
        <translation>無法寫入檔案「%1」。</translation>
    </message>
</context>
<context>
    <name>Usage</name>
    <message>
        <source>Usage: downloader [--quick-start URL | --resume NAME | --gallery PICTURES OUT]
The picture grabber: crawls web pages level by level and downloads their pictures.
Without arguments it opens its window.

  --quick-start URL  run Quick Start on URL without windows: a new task that walks the
                     site of URL up to nine levels deep
  --resume NAME      go on with the stored task NAME (its name or its storage folder)
  --gallery PICTURES OUT
                     write the HTML thumbnail gallery of the folder PICTURES into OUT and
                     print the path of its first page
  -h, --help         print this help and exit
  -V, --version      print the version and exit

The first two print a line per page walked and per picture saved, and a summary line at
the end; the exit status is 0 when the task completed (or the gallery was written), 1 on
a fatal error such as a start page that cannot be loaded (the reason goes to standard
error).
GTask.lis and the task folders live in the program folder ($MORVANE_HOME, else the
program&apos;s own folder in a build tree or a portable copy, else $XDG_DATA_HOME/morvane);
pictures go to a folder per task under the download folder (Options; &quot;pictures&quot; in the
program folder unless set).
</source>
        <translation>用法：downloader [--quick-start 網址 | --resume 名稱 | --gallery 圖片 輸出]
圖片擷取程式：逐層瀏覽網頁，下載其中的圖片。
不帶參數時開啟程式視窗。

  --quick-start 網址   不開啟視窗，對網址執行「快速開始」：新增一個任務，
                       瀏覽該網址所在的網站，最多九層
  --resume 名稱        繼續已儲存的任務「名稱」（依任務名稱或其儲存資料夾）
  --gallery 圖片 輸出  將資料夾「圖片」的 HTML 縮圖藝廊寫入「輸出」，
                       並印出其首頁的路徑
  -h, --help           印出此說明並結束
  -V, --version        印出版本並結束

前兩種方式每瀏覽一個網頁、每儲存一張圖片都會印出一行，結束時再印出一行摘要；
任務完成（或藝廊寫好）時結束狀態為 0，發生嚴重錯誤（例如無法載入起始網頁）時為 1
（原因會寫到標準錯誤輸出）。
GTask.lis 與各任務資料夾位於程式資料夾中（$MORVANE_HOME；若未設定，則為建置目錄或
可攜版中程式本身所在的資料夾；否則為 $XDG_DATA_HOME/morvane）；圖片儲存在下載資料夾
下每個任務各自的資料夾中（見「下載設定」；未設定時為程式資料夾中的「pictures」）。
</translation>
    </message>
</context>
<context>
    <name>WebBrowser</name>
    <message>
        <source>the server answered with HTTP status %1</source>
        <translation>伺服器回應了 HTTP 狀態碼 %1</translation>
    </message>
</context>
<context>
    <name>WebEngineBrowser</name>
    <message>
        <source>no answer</source>
        <translation>沒有回應</translation>
    </message>
    <message>
        <source>The page&apos;s document could not be read in time.</source>
        <translation>無法及時讀取網頁的文件。</translation>
    </message>
</context>
<context>
    <name>WindowsModule</name>
    <message>
        <source>The downloader&apos;s windows and browser could not be loaded%1</source>
        <translation>無法載入下載器的視窗與瀏覽器%1</translation>
    </message>
    <message>
        <source>: %1 is not installed.</source>
        <translation>：未安裝 %1。</translation>
    </message>
    <message>
        <source>: %1.</source>
        <translation>：%1。</translation>
    </message>
    <message>
        <source>%1 lacks %2.</source>
        <translation>%1 缺少 %2。</translation>
    </message>
</context>
</TS>
