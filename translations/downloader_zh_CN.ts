<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>BrowseLayout</name>
    <message>
        <source>Total %1 Pictures.</source>
        <translation>共 %1 张图片。</translation>
    </message>
</context>
<context>
    <name>CommandLineRun</name>
    <message>
        <source>page %1.%2 %3</source>
        <translation>页面 %1.%2 %3</translation>
    </message>
    <message>
        <source>saved %1</source>
        <translation>已保存 %1</translation>
    </message>
    <message>
        <source>failed %1: %2</source>
        <translation>失败 %1：%2</translation>
    </message>
    <message>
        <source>skipped %1: %2</source>
        <translation>已跳过 %1：%2</translation>
    </message>
    <message>
        <source>usage: downloader [--quick-start URL | --resume NAME]</source>
        <translation>用法：downloader [--quick-start 网址 | --resume 名称]</translation>
    </message>
    <message>
        <source>No task is called %1.</source>
        <translation>没有名为 %1 的任务。</translation>
    </message>
    <message>
        <source>Grabber task is cancelled!</source>
        <translation>抓图任务已取消！</translation>
    </message>
</context>
<context>
    <name>CrawlController</name>
    <message>
        <source>Please stop current task before start a new task.</source>
        <translation>请先停止当前任务，再开始新任务。</translation>
    </message>
</context>
<context>
    <name>CrawlDriver</name>
    <message>
        <source>Grabber task is cancelled!</source>
        <translation>抓图任务已取消！</translation>
    </message>
    <message>
        <source>The start page %1 could not be loaded: %2</source>
        <translation>无法载入起始页面 %1：%2</translation>
    </message>
    <message>
        <source>.</source>
        <comment>the full stop ending a sentence</comment>
        <translation>。</translation>
    </message>
    <message>
        <source>Unable to create %1</source>
        <translation>无法创建 %1</translation>
    </message>
    <message>
        <source>Searching web page %1</source>
        <translation>正在搜索网页 %1</translation>
    </message>
    <message>
        <source>Searching for re-direct URL</source>
        <translation>正在查找重定向网址</translation>
    </message>
    <message>
        <source>Please complete your logon. Grabber task will continue after one minute.</source>
        <translation>请完成登录。抓图任务将在一分钟后继续。</translation>
    </message>
    <message>
        <source>Please wait one minute for completing logon....</source>
        <translation>请等待一分钟以完成登录....</translation>
    </message>
</context>
<context>
    <name>CrawlProgress</name>
    <message>
        <source>%1 bytes</source>
        <translation>%1 字节</translation>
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
        <translation>页面 %1/%2 | 图片：%3 张排队，%4 张下载中，%5 张已保存，%6 张失败 | %7/秒</translation>
    </message>
    <message>
        <source>%1 %2 walked, %3 %4 saved, %5 failed, %6 in %7 s.</source>
        <translation>已遍历 %1 %2，已保存 %3 %4，%5 张失败，共 %6，用时 %7 秒。</translation>
    </message>
    <message>
        <source>page</source>
        <translation>个页面</translation>
    </message>
    <message>
        <source>pages</source>
        <translation>个页面</translation>
    </message>
    <message>
        <source>picture</source>
        <translation>张图片</translation>
    </message>
    <message>
        <source>pictures</source>
        <translation>张图片</translation>
    </message>
</context>
<context>
    <name>CrawlView</name>
    <message>
        <source>Skipped %1: %2</source>
        <translation>已跳过 %1：%2</translation>
    </message>
</context>
<context>
    <name>DeleteTaskDialog</name>
    <message>
        <source>Confirm Delete </source>
        <translation>确认删除</translation>
    </message>
    <message>
        <source>Delete pictures downloaded </source>
        <translation>删除已下载的图片</translation>
    </message>
    <message>
        <source>Delete task settings and searching results</source>
        <translation>删除任务设置和搜索结果</translation>
    </message>
    <message>
        <source>Are you sure you want to:</source>
        <translation>确定要执行以下操作吗：</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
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
        <translation>抓图任务已完成！</translation>
    </message>
</context>
<context>
    <name>DownloadSettingsDialog</name>
    <message>
        <source>Download Settings</source>
        <translation>下载设置</translation>
    </message>
    <message>
        <source>&lt;b&gt;Download Settings&lt;/b&gt;&lt;br&gt;Input the download parameter then press &quot;OK&quot; button to save.</source>
        <translation>&lt;b&gt;下载设置&lt;/b&gt;&lt;br&gt;输入下载参数，然后按“确定”按钮保存。</translation>
    </message>
    <message>
        <source>Select Folder</source>
        <translation>选择文件夹</translation>
    </message>
    <message>
        <source>How many pages of a level load at the same time</source>
        <translation>同一层的网页同时载入多少个</translation>
    </message>
    <message>
        <source>Load pages in the browser</source>
        <translation>在浏览器中载入网页</translation>
    </message>
    <message>
        <source>Every page goes through the embedded browser, one at a time, as for a manual logon</source>
        <translation>每个网页都依次经由内置浏览器载入，如同手动登录时一样</translation>
    </message>
    <message>
        <source>Download Folder:</source>
        <translation>下载文件夹：</translation>
    </message>
    <message>
        <source>Download Threads Number:</source>
        <translation>下载线程数：</translation>
    </message>
    <message>
        <source>Pages Loaded at Once:</source>
        <translation>同时载入的网页数：</translation>
    </message>
    <message>
        <source>Download Proxy</source>
        <translation>下载代理</translation>
    </message>
    <message>
        <source>Proxy Server:</source>
        <translation>代理服务器：</translation>
    </message>
    <message>
        <source>Proxy Port:</source>
        <translation>代理端口：</translation>
    </message>
    <message>
        <source>Authentication </source>
        <translation>身份验证</translation>
    </message>
    <message>
        <source>Username:</source>
        <translation>用户名：</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>密码：</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Please select download directory:</source>
        <translation>请选择下载目录：</translation>
    </message>
    <message>
        <source>The password could not be saved in the key ring. %1
It will be used until the program closes and must be typed again at the next start.</source>
        <translation>无法将密码保存到密钥环中。%1
在程序关闭之前仍会使用该密码，下次启动时需要重新输入。</translation>
    </message>
</context>
<context>
    <name>DownloadWorkers</name>
    <message>
        <source>The download failed.</source>
        <translation>下载失败。</translation>
    </message>
</context>
<context>
    <name>DownloaderWindow</name>
    <message>
        <source>Morvane - Pictures Downloader</source>
        <translation>Morvane - 图片下载器</translation>
    </message>
    <message>
        <source>Grabber Task</source>
        <translation>抓图任务</translation>
    </message>
    <message>
        <source>Please wait for completing current task.</source>
        <translation>请等待当前任务完成。</translation>
    </message>
    <message>
        <source>&amp;Restore</source>
        <translation>还原(&amp;R)</translation>
    </message>
    <message>
        <source>&amp;Exit</source>
        <translation>退出(&amp;E)</translation>
    </message>
    <message>
        <source>%1 pictures are listed.</source>
        <translation>已列出 %1 张图片。</translation>
    </message>
    <message>
        <source>Total %1 pictures.</source>
        <translation>共 %1 张图片。</translation>
    </message>
    <message>
        <source>No picture is selected!</source>
        <translation>没有选中任何图片！</translation>
    </message>
    <message>
        <source>Error to browse pictures.</source>
        <translation>浏览图片时出错。</translation>
    </message>
    <message>
        <source>&amp;Download Settings</source>
        <translation>下载设置(&amp;D)</translation>
    </message>
    <message>
        <source>&amp;Browse ...</source>
        <translation>浏览(&amp;B)...</translation>
    </message>
    <message>
        <source>&amp;Minimize to System Tray</source>
        <translation>最小化到系统托盘(&amp;M)</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>退出(&amp;X)</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>文件(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>新建(&amp;N)</translation>
    </message>
    <message>
        <source>&amp;Stop</source>
        <translation>停止(&amp;S)</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>删除(&amp;D)</translation>
    </message>
    <message>
        <source>&amp;Resume</source>
        <translation>继续(&amp;R)</translation>
    </message>
    <message>
        <source>R&amp;estart </source>
        <translation>重新开始(&amp;E)</translation>
    </message>
    <message>
        <source>Se&amp;ttings</source>
        <translation>设置(&amp;T)</translation>
    </message>
    <message>
        <source>&amp;Open destination folder</source>
        <translation>打开目标文件夹(&amp;O)</translation>
    </message>
    <message>
        <source>T&amp;ask</source>
        <translation>任务(&amp;A)</translation>
    </message>
    <message>
        <source>Task</source>
        <translation>任务</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>文件夹</translation>
    </message>
    <message>
        <source>&amp;Preview Pane</source>
        <translation>预览窗格(&amp;P)</translation>
    </message>
    <message>
        <source>&amp;Grid Pane</source>
        <translation>表格窗格(&amp;G)</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>查看(&amp;V)</translation>
    </message>
    <message>
        <source>&amp;Browser Pane</source>
        <translation>浏览窗格(&amp;B)</translation>
    </message>
    <message>
        <source>&amp;Create Thumbnails</source>
        <translation>生成缩略图(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Thumbnails</source>
        <translation>缩略图(&amp;T)</translation>
    </message>
    <message>
        <source>&amp;Copy URL to clipboard</source>
        <translation>复制网址到剪贴板(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Export lists</source>
        <translation>导出列表(&amp;E)</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>菜单</translation>
    </message>
    <message>
        <source>Tasks</source>
        <translation>任务</translation>
    </message>
    <message>
        <source>Previous Task</source>
        <translation>上一个任务</translation>
    </message>
    <message>
        <source>Next Task</source>
        <translation>下一个任务</translation>
    </message>
    <message>
        <source>New Task</source>
        <translation>新建任务</translation>
    </message>
    <message>
        <source>Stop Task</source>
        <translation>停止任务</translation>
    </message>
    <message>
        <source>Browse ...</source>
        <translation>浏览...</translation>
    </message>
    <message>
        <source>Quick Start</source>
        <translation>快速开始</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>Link</source>
        <translation>链接</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>宽度</translation>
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
        <translation>“%1”不是有效的整数值</translation>
    </message>
    <message>
        <source>Unable to write %1: there is no thumbnail</source>
        <translation>无法写入 %1：没有缩略图</translation>
    </message>
    <message>
        <source>Unable to write %1: %2</source>
        <translation>无法写入 %1：%2</translation>
    </message>
    <message>
        <source>Unable to write %1</source>
        <translation>无法写入 %1</translation>
    </message>
</context>
<context>
    <name>GalleryCommand</name>
    <message>
        <source>usage: downloader --gallery PICTURES OUT</source>
        <translation>用法：downloader --gallery 图片 输出</translation>
    </message>
    <message>
        <source>%1 is not a folder.</source>
        <translation>%1 不是文件夹。</translation>
    </message>
    <message>
        <source>The templet file is not exists, please re-install!</source>
        <translation>模板文件不存在，请重新安装！</translation>
    </message>
    <message>
        <source>Unable to create the folder %1</source>
        <translation>无法创建文件夹 %1</translation>
    </message>
</context>
<context>
    <name>GalleryExport</name>
    <message>
        <source>Please select the directory to create thumbnails:</source>
        <translation>请选择要生成缩略图的目录：</translation>
    </message>
    <message>
        <source>The templet file is not exists, please re-install!</source>
        <translation>模板文件不存在，请重新安装！</translation>
    </message>
</context>
<context>
    <name>GrabberTask</name>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>“%1”不是有效的整数值</translation>
    </message>
    <message>
        <source>%1 could not be read, so it is not overwritten.</source>
        <translation>无法读取 %1，因此不会覆盖它。</translation>
    </message>
    <message>
        <source>No free folder name for &quot;%1&quot; in %2</source>
        <translation>在 %2 中找不到可供“%1”使用的文件夹名称</translation>
    </message>
</context>
<context>
    <name>HostGate</name>
    <message>
        <source>Server %1 asked to wait: paused for %2 seconds</source>
        <translation>服务器 %1 要求等待：已暂停 %2 秒</translation>
    </message>
</context>
<context>
    <name>HttpClient</name>
    <message>
        <source>The picture took longer than %1 seconds.</source>
        <translation>图片下载用时超过了 %1 秒。</translation>
    </message>
    <message>
        <source>The picture came too slowly: less than %1 bytes a second on average after %2 seconds.</source>
        <translation>图片下载过慢：%2 秒后平均速度仍低于每秒 %1 字节。</translation>
    </message>
    <message>
        <source>The picture is larger than the size limit.</source>
        <translation>图片超出了大小限制。</translation>
    </message>
    <message>
        <source>The picture could not be written to disk.</source>
        <translation>无法将图片写入磁盘。</translation>
    </message>
    <message>
        <source>The server answered HTTP %1.</source>
        <translation>服务器返回 HTTP %1。</translation>
    </message>
    <message>
        <source>The server sent no picture (an empty answer).</source>
        <translation>服务器没有发送图片（响应为空）。</translation>
    </message>
    <message>
        <source>The server sent no picture: the answer is not in a picture format the programs read.</source>
        <translation>服务器没有发送图片：响应内容不是本程序能读取的图片格式。</translation>
    </message>
    <message>
        <source>Unable to create %1.</source>
        <translation>无法创建 %1。</translation>
    </message>
    <message>
        <source>The path %1 lies outside the pictures folder.</source>
        <translation>路径 %1 位于图片文件夹之外。</translation>
    </message>
    <message>
        <source>Only http and https addresses are fetched.</source>
        <translation>只下载 http 和 https 地址。</translation>
    </message>
    <message>
        <source>Only http and https addresses are loaded.</source>
        <translation>只载入 http 和 https 地址。</translation>
    </message>
    <message>
        <source>The page could not be requested.</source>
        <translation>无法请求该网页。</translation>
    </message>
    <message>
        <source>The page redirects too often.</source>
        <translation>该网页重定向次数过多。</translation>
    </message>
    <message>
        <source>The page redirects to an address not loaded.</source>
        <translation>该网页重定向到了不予载入的地址。</translation>
    </message>
</context>
<context>
    <name>IniDocument</name>
    <message>
        <source>Unable to write to %1</source>
        <translation>无法写入 %1</translation>
    </message>
    <message>
        <source>Unable to read %1</source>
        <translation>无法读取 %1</translation>
    </message>
</context>
<context>
    <name>IniFile</name>
    <message>
        <source>Unable to write to %1</source>
        <translation>无法写入 %1</translation>
    </message>
</context>
<context>
    <name>NewTaskWizard</name>
    <message>
        <source>Input the parameter then press &quot;Next&quot; button to continue</source>
        <translation>输入参数，然后按“下一步”按钮继续</translation>
    </message>
    <message>
        <source>New Task Wizard</source>
        <translation>新建任务向导</translation>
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
        <translation>开始(&amp;S)</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Input the parameters then press &quot;Next&quot; button to continue</source>
        <translation>输入参数，然后按“下一步”按钮继续</translation>
    </message>
    <message>
        <source>Input the parameter then press &quot;Start&quot; button to begin</source>
        <translation>输入参数，然后按“开始”按钮开始</translation>
    </message>
</context>
<context>
    <name>OnDemandBrowser</name>
    <message>
        <source>Only the embedded browser shows this page, and its sandbox cannot run as root. Run the downloader as an ordinary user, or set QTWEBENGINE_CHROMIUM_FLAGS=--no-sandbox to let the browser run without its sandbox.</source>
        <translation>只有内置浏览器能显示此网页，而它的沙盒无法以 root 身份运行。请以普通用户身份运行下载器，或设置 QTWEBENGINE_CHROMIUM_FLAGS=--no-sandbox，让浏览器不使用沙盒运行。</translation>
    </message>
    <message>
        <source>The embedded browser is not available.</source>
        <translation>内置浏览器不可用。</translation>
    </message>
    <message>
        <source>The embedded browser runs without its sandbox, as QTWEBENGINE_CHROMIUM_FLAGS or QTWEBENGINE_DISABLE_SANDBOX asks.</source>
        <translation>内置浏览器按 QTWEBENGINE_CHROMIUM_FLAGS 或 QTWEBENGINE_DISABLE_SANDBOX 的要求，在不使用沙盒的情况下运行。</translation>
    </message>
</context>
<context>
    <name>PasswordVault</name>
    <message>
        <source>No key ring is available in this desktop session.</source>
        <translation>当前桌面会话中没有可用的密钥环。</translation>
    </message>
    <message>
        <source>The key ring refused access.</source>
        <translation>密钥环拒绝了访问。</translation>
    </message>
    <message>
        <source>The key ring reported an error: %1</source>
        <translation>密钥环报告了错误：%1</translation>
    </message>
</context>
<context>
    <name>PictureError</name>
    <message>
        <source>the picture is empty</source>
        <translation>图片是空的</translation>
    </message>
    <message>
        <source>the picture is too large for a BMP file</source>
        <translation>图片太大，无法保存为 BMP 文件</translation>
    </message>
    <message>
        <source>not a valid HEIC file (%1)</source>
        <translation>不是有效的 HEIC 文件（%1）</translation>
    </message>
    <message>
        <source>the picture is assembled too deeply (more than %1 levels)</source>
        <translation>图片的组合层次太深（超过 %1 层）</translation>
    </message>
    <message>
        <source>not a valid HEIC file (a part of the picture is missing)</source>
        <translation>不是有效的 HEIC 文件（图片缺少一部分）</translation>
    </message>
    <message>
        <source>the picture decodes the same parts over and over (%1 pixels from %2 pixels of coded parts)</source>
        <translation>图片反复解码相同的部分（由 %2 像素的编码部分得到 %1 像素）</translation>
    </message>
    <message>
        <source>the picture is made of too many parts (more than %1)</source>
        <translation>图片由太多部分组成（超过 %1 个）</translation>
    </message>
    <message>
        <source>the picture&apos;s parts are too large together (more than %1 pixels to decode)</source>
        <translation>图片各部分合计太大（需要解码超过 %1 像素）</translation>
    </message>
    <message>
        <source>there is not enough memory for the picture</source>
        <translation>内存不足，无法处理图片</translation>
    </message>
    <message>
        <source>the picture has no pixels (%1x%2)</source>
        <translation>图片没有像素（%1x%2）</translation>
    </message>
    <message>
        <source>the picture is too large (%1x%2 pixels, at most %3)</source>
        <translation>图片太大（%1x%2 像素，最多 %3）</translation>
    </message>
    <message>
        <source>the file is empty</source>
        <translation>文件是空的</translation>
    </message>
    <message>
        <source>the file is too large (%1 bytes)</source>
        <translation>文件太大（%1 字节）</translation>
    </message>
    <message>
        <source>the file is too large</source>
        <translation>文件太大</translation>
    </message>
    <message>
        <source>the data is not a picture of a known kind</source>
        <translation>数据不是已知类型的图片</translation>
    </message>
    <message>
        <source>Cannot load picture &quot;%1&quot;: %2</source>
        <translation>无法载入图片“%1”：%2</translation>
    </message>
    <message>
        <source>Unable to write %1: %2</source>
        <translation>无法写入 %1：%2</translation>
    </message>
</context>
<context>
    <name>PictureViewer</name>
    <message>
        <source>Morvane - Pictures Downloader</source>
        <translation>Morvane - 图片下载器</translation>
    </message>
    <message>
        <source>Viewer</source>
        <translation>查看器</translation>
    </message>
    <message>
        <source>Download ...</source>
        <translation>下载器...</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>上一张</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>下一张</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>放大</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>缩小</translation>
    </message>
    <message>
        <source>Fit Image</source>
        <translation>适合窗口</translation>
    </message>
    <message>
        <source>Full Screen</source>
        <translation>全屏</translation>
    </message>
    <message>
        <source>&amp;Download ...</source>
        <translation>下载器(&amp;D)...</translation>
    </message>
    <message>
        <source>&amp;Exit</source>
        <translation>退出(&amp;E)</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>文件(&amp;F)</translation>
    </message>
    <message>
        <source>Zoom &amp;In</source>
        <translation>放大(&amp;I)</translation>
    </message>
    <message>
        <source>Zoom &amp;Out</source>
        <translation>缩小(&amp;O)</translation>
    </message>
    <message>
        <source>Fit to window</source>
        <translation>适合窗口</translation>
    </message>
    <message>
        <source>&amp;Full Screen</source>
        <translation>全屏(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;Zoom</source>
        <translation>缩放(&amp;Z)</translation>
    </message>
    <message>
        <source>&amp;Previous</source>
        <translation>上一张(&amp;P)</translation>
    </message>
    <message>
        <source>&amp;Next</source>
        <translation>下一张(&amp;N)</translation>
    </message>
    <message>
        <source>&amp;First</source>
        <translation>第一张(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;Last</source>
        <translation>最后一张(&amp;L)</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>查看(&amp;V)</translation>
    </message>
    <message>
        <source>First</source>
        <translation>第一张</translation>
    </message>
    <message>
        <source>Last</source>
        <translation>最后一张</translation>
    </message>
    <message>
        <source>Press SPACE to view next picture in sequence.</source>
        <translation>按空格键依次查看下一张图片。</translation>
    </message>
    <message>
        <source>Error in reading %1!
</source>
        <translation>读取 %1 时出错！
</translation>
    </message>
</context>
<context>
    <name>SingleInstance</name>
    <message>
        <source>the running copy gave an answer not understood</source>
        <translation>正在运行的程序给出了无法理解的应答</translation>
    </message>
    <message>
        <source>not a command</source>
        <translation>不是命令</translation>
    </message>
    <message>
        <source>no commands are taken</source>
        <translation>不接受命令</translation>
    </message>
    <message>
        <source>the running copy did not take the command</source>
        <translation>正在运行的程序没有接受该命令</translation>
    </message>
    <message>
        <source>the running copy did not answer</source>
        <translation>正在运行的程序没有应答</translation>
    </message>
</context>
<context>
    <name>TaskCommands</name>
    <message>
        <source>The task &quot;%1&quot; names &quot;%2&quot;, which is not a folder of its own inside %3. Nothing was deleted.</source>
        <translation>任务“%1”指定的“%2”不是 %3 中属于它自己的文件夹。没有删除任何内容。</translation>
    </message>
    <message>
        <source>the download folder %1</source>
        <translation>下载文件夹 %1</translation>
    </message>
    <message>
        <source>the task folder %1</source>
        <translation>任务文件夹 %1</translation>
    </message>
</context>
<context>
    <name>TaskController</name>
    <message>
        <source>Please stop current task before deleting it.</source>
        <translation>请先停止当前任务，再删除它。</translation>
    </message>
    <message>
        <source>This will delete the pictures downloaded. Are you sure to continue?</source>
        <translation>这将删除已下载的图片。确定要继续吗？</translation>
    </message>
</context>
<context>
    <name>TaskForm</name>
    <message>
        <source>Starting address can&apos;t be blank!</source>
        <translation>起始地址不能为空！</translation>
    </message>
    <message>
        <source>Task name can&apos;t be blank!</source>
        <translation>任务名称不能为空！</translation>
    </message>
</context>
<context>
    <name>TaskPages</name>
    <message>
        <source>The advanced customization options lets you can do more things. For example: You can search and download pictures about dogs via search engine.</source>
        <translation>高级自定义选项能让您做更多的事情。例如：您可以通过搜索引擎搜索并下载有关狗的图片。</translation>
    </message>
    <message>
        <source>Note: Morvane - Pictures Downloader estimates the size of picture before downloading, so there maybe has offset.</source>
        <translation>注意：Morvane - 图片下载器在下载之前估算图片的大小，因此可能存在偏差。</translation>
    </message>
    <message>
        <source>The advanced customization options lets you can do more things. For example: You can download hundreds of thousands pictures about dogs on the internet.</source>
        <translation>高级自定义选项能让您做更多的事情。例如：您可以从互联网上下载数十万张有关狗的图片。</translation>
    </message>
    <message>
        <source>Note: Tessaly estimates the size of picture before downloading, so there maybe has offset.</source>
        <translation>注意：Tessaly 在下载之前估算图片的大小，因此可能存在偏差。</translation>
    </message>
    <message>
        <source>Normal Task</source>
        <translation>普通任务</translation>
    </message>
    <message>
        <source>Advanced Task</source>
        <translation>高级任务</translation>
    </message>
    <message>
        <source>Quick Task</source>
        <translation>快速任务</translation>
    </message>
    <message>
        <source>Download the pictures within one site or some related sites</source>
        <translation>下载一个网站或几个相关网站中的图片</translation>
    </message>
    <message>
        <source>Input the start URL, and quick start the grabber task by using the default grabber settings.</source>
        <translation>输入起始网址，按默认的抓图设置快速开始抓图任务。</translation>
    </message>
    <message>
        <source>Task name:</source>
        <translation>任务名称：</translation>
    </message>
    <message>
        <source>Starting  address:</source>
        <translation>起始地址：</translation>
    </message>
    <message>
        <source>String must be included in searching URL:</source>
        <translation>搜索的网址中必须包含的字符串：</translation>
    </message>
    <message>
        <source>String must be included in downloading URL:</source>
        <translation>下载的网址中必须包含的字符串：</translation>
    </message>
    <message>
        <source>Grab Picture URL from links</source>
        <translation>从链接中获取图片网址</translation>
    </message>
    <message>
        <source>Get Picture URL from links from sub-string</source>
        <translation>从链接中截取图片网址，起始子字符串</translation>
    </message>
    <message>
        <source>to </source>
        <translation>到</translation>
    </message>
    <message>
        <source>Manual login required</source>
        <translation>需要手动登录</translation>
    </message>
    <message>
        <source>Followed Links:</source>
        <translation>跟随的链接：</translation>
    </message>
    <message>
        <source>The starting page and</source>
        <translation>起始页面及其后</translation>
    </message>
    <message>
        <source>level(s).</source>
        <translation>层。</translation>
    </message>
    <message>
        <source>AnyWhere</source>
        <translation>任何位置</translation>
    </message>
    <message>
        <source>Within current site</source>
        <translation>仅限当前网站</translation>
    </message>
    <message>
        <source>Directory and sub-directories</source>
        <translation>当前目录及其子目录</translation>
    </message>
    <message>
        <source>Within current directory</source>
        <translation>仅限当前目录</translation>
    </message>
    <message>
        <source>Page Location:</source>
        <translation>网页位置：</translation>
    </message>
    <message>
        <source>Interval:</source>
        <translation>间隔：</translation>
    </message>
    <message>
        <source>Skip the web page if idle for</source>
        <translation>网页无响应超过</translation>
    </message>
    <message>
        <source>seconds.</source>
        <translation>秒则跳过。</translation>
    </message>
    <message>
        <source>Size larger than </source>
        <translation>大小大于</translation>
    </message>
    <message>
        <source>Size smaller than </source>
        <translation>大小小于</translation>
    </message>
    <message>
        <source>Width larger than </source>
        <translation>宽度大于</translation>
    </message>
    <message>
        <source>Height larger than </source>
        <translation>高度大于</translation>
    </message>
    <message>
        <source>Only download the picture ....</source>
        <translation>仅下载符合以下条件的图片....</translation>
    </message>
    <message>
        <source>Pixers (estimate)</source>
        <translation>像素（估计值）</translation>
    </message>
    <message>
        <source>kb</source>
        <translation>千字节</translation>
    </message>
</context>
<context>
    <name>TaskSettingsDialog</name>
    <message>
        <source>Task Settings</source>
        <translation>任务设置</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>类型</translation>
    </message>
    <message>
        <source>General</source>
        <translation>常规</translation>
    </message>
    <message>
        <source>Following Links</source>
        <translation>跟随链接</translation>
    </message>
    <message>
        <source>Size Filter</source>
        <translation>大小过滤</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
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
        <translation>无法创建文件夹 %1</translation>
    </message>
    <message>
        <source>Cannot write file &quot;%1&quot;.</source>
        <translation>无法写入文件“%1”。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a usable task storage folder name.</source>
        <translation>“%1”不是可用的任务存储文件夹名称。</translation>
    </message>
</context>
<context>
    <name>TextFile</name>
    <message>
        <source>the file does not exist</source>
        <translation>文件不存在</translation>
    </message>
    <message>
        <source>it is a folder</source>
        <translation>这是一个文件夹</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>这不是普通文件</translation>
    </message>
    <message>
        <source>Cannot open file &quot;%1&quot;. %2</source>
        <translation>无法打开文件“%1”。%2</translation>
    </message>
    <message>
        <source>File &quot;%1&quot; is too large.</source>
        <translation>文件“%1”太大。</translation>
    </message>
    <message>
        <source>Cannot write file &quot;%1&quot;. %2</source>
        <translation>无法写入文件“%1”。%2</translation>
    </message>
    <message>
        <source>Cannot write file &quot;%1&quot;.</source>
        <translation>无法写入文件“%1”。</translation>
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
        <translation>用法：downloader [--quick-start 网址 | --resume 名称 | --gallery 图片 输出]
图片抓取程序：逐层遍历网页，下载其中的图片。
不带参数时打开程序窗口。

  --quick-start 网址   不打开窗口，对网址执行“快速开始”：新建一个任务，
                       遍历该网址所在的网站，最多九层
  --resume 名称        继续已保存的任务“名称”（按任务名称或其存储文件夹）
  --gallery 图片 输出  把文件夹“图片”的 HTML 缩略图画廊写入“输出”，
                       并打印其首页的路径
  -h, --help           打印此帮助并退出
  -V, --version        打印版本号并退出

前两种方式每遍历一个网页、每保存一张图片都打印一行，结束时再打印一行汇总；
任务完成（或画廊写好）时退出状态为 0，发生致命错误（例如无法载入起始网页）时为 1
（原因写到标准错误输出）。
GTask.lis 和各任务文件夹位于程序文件夹中（$MORVANE_HOME；若未设置，则为构建目录或
便携版中程序自身所在的文件夹；否则为 $XDG_DATA_HOME/morvane）；图片保存在下载文件夹
下每个任务各自的文件夹中（见“下载设置”；未设置时为程序文件夹中的“pictures”）。
</translation>
    </message>
</context>
<context>
    <name>WebBrowser</name>
    <message>
        <source>the server answered with HTTP status %1</source>
        <translation>服务器返回了 HTTP 状态码 %1</translation>
    </message>
</context>
<context>
    <name>WebEngineBrowser</name>
    <message>
        <source>no answer</source>
        <translation>没有响应</translation>
    </message>
    <message>
        <source>The page&apos;s document could not be read in time.</source>
        <translation>未能及时读取网页的文档。</translation>
    </message>
</context>
<context>
    <name>WindowsModule</name>
    <message>
        <source>The downloader&apos;s windows and browser could not be loaded%1</source>
        <translation>无法载入下载器的窗口和浏览器%1</translation>
    </message>
    <message>
        <source>: %1 is not installed.</source>
        <translation>：未安装 %1。</translation>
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
